// What the replay arena shows after each recorded click, cell by cell.
//
// Everything the replay draws stays inside one cell, and a later drawing of
// the same picture or shape covers the earlier one exactly, so a cell is
// described by the marks drawn on it since it was last filled black, each
// kept once in the order of its last drawing. Playing a click and jumping to
// it therefore give the same description, and the same pixels once drawn.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/battle_records.h"
#include "maps/map_codes.h"
#include "replay/recording_reader.h"

namespace mandibax {

// A mark is a picture (a sprite role of the small set, below 100) or a shape.
using ReplayMark = uint8_t;
constexpr ReplayMark kMarkDischarge = 101;      // bright red, line width 3, radius 1/3 cell height
constexpr ReplayMark kMarkShot = 102;           // bright white, line width 3, radius 1/4 cell height
constexpr ReplayMark kMarkNodeBox = 103;        // light magenta unfilled box of one cell
// The ring of a unit (bright green, line width 2, radius 1/3 cell height),
// drawn for every unit; the picture shows only the chosen row's, so choosing
// another row needs no scene of its own.
constexpr ReplayMark ring_mark(int slot) { return static_cast<ReplayMark>(110 + slot); }
constexpr int ringed_slot(ReplayMark mark) { return mark > 110 && mark <= 110 + kMaxUnits ? mark - 110 : 0; }

constexpr int kReplayUnitPicture[5] = {0, 28, 29, 30, 2};       // by heading 1..4
constexpr int kReplayMissilePicture[5] = {0, 17, 18, 19, 20};   // by heading 1..4
constexpr int kReplayGrenadePicture = 86;
constexpr int kReplayCornerPicture = 26;

// The marks of one cell, oldest first; every mark at most once.
struct ReplayCell {
    static constexpr int kCapacity = 40;
    std::array<ReplayMark, kCapacity> marks{};
    uint8_t count = 0;

    void clear() { count = 0; }
    // Draws `mark` on top; an earlier drawing of it no longer shows.
    void draw(ReplayMark mark);
    bool holds(ReplayMark mark) const;
    ReplayMark top() const { return count ? marks[count - 1] : 0; }
    bool operator==(const ReplayCell& other) const;
};

// A cell a slot was last seen at; unknown until the slot's first snapshot of
// a battle.
struct ReplayTrack {
    bool known = false;
    int column = 0, row = 0;
    bool operator==(const ReplayTrack&) const = default;
};

struct ReplayScene {
    std::array<ReplayCell, kMapCellCount> cells{};   // row-major, 45 a row
    std::array<ReplayTrack, kMaxUnits + 1> unitCell{}, missileCell{}, grenadeCell{};
    std::array<bool, kMaxUnits + 1> deathDrawn{};     // the flag is planted and the row grey
    // The click (index into the recording) whose figures a row shows; -1: the
    // row shows the slot's program path.
    std::array<int32_t, kMaxUnits + 1> rowClick{};
    bool battleShown = false;   // no battle number is shown before the first snapshot
    int16_t battleNumber = 0;
    int32_t clickCounter = 0;   // clicks shown of the current battle
    int32_t captionCounter = 0; // the counter as the caption shows it: set when a click is complete
    int32_t clicksDone = 0;     // complete clicks of the recording shown
    int slotsDone = 0;          // slots of the next click already shown (0..9)

    ReplayScene() { rowClick.fill(-1); }
    bool operator==(const ReplayScene&) const = default;
    ReplayCell& cell(int column, int row) { return cells[static_cast<size_t>(row) * kMapWidth + column]; }
    const ReplayCell& cell(int column, int row) const {
        return cells[static_cast<size_t>(row) * kMapWidth + column];
    }
};

// A recording ready to be shown: its clicks and the arena they were fought on.
struct ReplayTape {
    Recording recording;
    std::string mapCells;   // the map's joined lines; empty when it is missing (black arena)
    int clickCount() const { return static_cast<int>(recording.clicks.size()); }
};

// The arena before the first click: the map's barriers, flags and mines.
ReplayScene replay_start_scene(const ReplayTape& tape);

// Shows the next slot of the next click (one pause of the playback); after
// slot 10 the click is complete. Returns false when the recording has no
// further click.
bool play_replay_slot(ReplayScene& scene, const ReplayTape& tape);
// Shows the rest of the current click (or the whole next one).
bool play_replay_click(ReplayScene& scene, const ReplayTape& tape);

// The scene after any click of a tape, found without playing the whole tape:
// scenes are kept every kStride clicks and the rest is played from the
// nearest one before.
class ReplayIndex {
public:
    static constexpr int kStride = 256;
    // The tape must outlive the index.
    explicit ReplayIndex(const ReplayTape& tape);
    // The scene after `clicks` complete clicks (clamped to 0..clickCount).
    ReplayScene sceneAfter(int clicks) const;

private:
    const ReplayTape& tape_;
    std::vector<ReplayScene> kept_;   // kept_[k]: after k * kStride clicks
};

// The clicks (indices into the recording) at which a battle begins.
std::vector<int> replay_battle_starts(const Recording& recording);

// A row's text during playback: the name from its 4th character on in 10
// columns, a blank, ammunition, damage, fuel, heat and burn rate in 3, 4, 6,
// 4 and 6 columns, then the score.
std::string replay_stats_line(const RecordedSlot& slot);

// The cell of a position recorded in cells: units stand between cells where
// their start places them, and count as on the nearest one, halves to even.
int replay_cell_of(double position);

}  // namespace mandibax
