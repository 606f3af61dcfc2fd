/*
 * Plays a recording onto a scene kept as marks per cell, one slot at a time. Each play_replay_slot
 * call takes the next slot of the current click. It resets the arena through begin_battle when the
 * battle number changes, then draws the unit, its ring and action shapes or its death flag, both
 * projectiles, the corner picture and the node box. After the last slot it advances the click
 * counters. ReplayIndex copies the scene every kStride clicks so that sceneAfter only plays
 * forward from the nearest copy at or before the wanted click.
 */
#include "replay/replay_scene.h"

#include <algorithm>

#include "base/text_format.h"

namespace mandibax {
namespace {

bool on_arena(int column, int row) { return column >= 0 && column < kMapWidth && row >= 0 && row < kMapHeight; }

// Cells beyond the arena are clipped, as drawing beyond the picture is.
void draw_at(ReplayScene& scene, int column, int row, ReplayMark mark) {
    if (on_arena(column, row) && mark != 0) scene.cell(column, row).draw(mark);
}

// A track that is not known yet has no cell to clear, so nothing is filled.
void fill_black(ReplayScene& scene, const ReplayTrack& at) {
    if (at.known && on_arena(at.column, at.row)) scene.cell(at.column, at.row).clear();
}

// Index 0 of each picture table is never read; a heading outside 1..4 gives 0, which draw_at
// ignores, so nothing is drawn.
int picture_by_heading(const int (&pictures)[5], int16_t heading) {
    return heading >= 1 && heading <= 4 ? pictures[heading] : 0;
}

void draw_map(ReplayScene& scene, std::string_view mapCells) {
    // Every cell is cleared first, so an empty map string leaves a wholly black arena.
    for (ReplayCell& c : scene.cells) c.clear();
    if (mapCells.empty()) return;
    for (int r = 0; r < kMapHeight; ++r) {
        for (int k = 0; k < kMapWidth; ++k) {
            // map_code takes the row before the column, while draw_at takes the column first.
            char code = map_code(mapCells, r, k);
            // Only barrier objects and the codes 'F' and '9' get a picture; any other code leaves
            // its cell black.
            if (is_barrier_object(code) || code == 'F' || code == '9') draw_at(scene, k, r, map_picture(code));
        }
    }
}

// A new battle number: the map drawn afresh, the rows back to their program
// paths and colours, the click counter from 0. The cells the slots were seen
// at belong to the arena that was just cleared, so they are forgotten too.
void begin_battle(ReplayScene& scene, const ReplayTape& tape, int16_t battleNumber) {
    draw_map(scene, tape.mapCells);
    scene.battleShown = true;
    scene.battleNumber = battleNumber;
    scene.clickCounter = 0;
    scene.deathDrawn.fill(false);
    scene.rowClick.fill(-1);
    scene.unitCell.fill({});
    scene.missileCell.fill({});
    scene.grenadeCell.fill({});
}

// A missile or grenade: drawn where it flies; the cell it left (or the cell
// of the last step, once it is gone) is filled black.
void show_projectile(ReplayScene& scene, ReplayTrack& last, bool inFlight, ReplayMark picture, double column,
                     double row) {
    ReplayTrack now{true, replay_cell_of(column), replay_cell_of(row)};
    if (inFlight) draw_at(scene, now.column, now.row, picture);
    // A projectile still in the cell it was in keeps the picture just drawn; one that moved or is
    // gone has its previous cell blacked. The new cell becomes the track either way.
    if (!inFlight || !(now == last)) fill_black(scene, last);
    last = now;
}

}  // namespace

void ReplayCell::draw(ReplayMark mark) {
    // Only the first count entries are live; entries past them are left over from before the last
    // clear().
    auto end = marks.begin() + count;
    auto at = std::find(marks.begin(), end, mark);
    if (at != end) {
        // Redrawing a mark moves it to the top and keeps the others' order, e.g. [A, B, C] with A
        // drawn again becomes [B, C, A].
        std::rotate(at, at + 1, end);
        return;
    }
    // Every mark is held at most once and there are fewer kinds than places.
    if (count < kCapacity) marks[count++] = mark;
}

bool ReplayCell::holds(ReplayMark mark) const {
    return std::find(marks.begin(), marks.begin() + count, mark) != marks.begin() + count;
}

bool ReplayCell::operator==(const ReplayCell& other) const {
    // Only the live entries are compared, so leftovers past count never make two cells differ.
    return count == other.count && std::equal(marks.begin(), marks.begin() + count, other.marks.begin());
}

// Halves go to the even cell: 2.5 is cell 2 and 3.5 is cell 4.
int replay_cell_of(double position) { return static_cast<int>(round_half_even(position)); }

ReplayScene replay_start_scene(const ReplayTape& tape) {
    ReplayScene scene;
    // battleShown stays false, so the first slot played calls begin_battle, which draws this map
    // again and resets the counters.
    draw_map(scene, tape.mapCells);
    return scene;
}

bool play_replay_slot(ReplayScene& scene, const ReplayTape& tape) {
    if (scene.clicksDone < 0 || scene.clicksDone >= tape.clickCount()) return false;
    // Slots run from 1 to kMaxUnits; units[0] is not played.
    const int slot = scene.slotsDone + 1;
    const RecordedSlot& s = tape.recording.clicks[static_cast<size_t>(scene.clicksDone)].units[slot];
    // The battle number is checked for every slot, so a change part-way through a click resets the
    // arena at that slot.
    if (!scene.battleShown || s.battleNumber != scene.battleNumber) begin_battle(scene, tape, s.battleNumber);

    ReplayTrack here{true, replay_cell_of(s.column), replay_cell_of(s.row)};
    if (s.dead == 0) {
        draw_at(scene, here.column, here.row, picture_by_heading(kReplayUnitPicture, s.heading));
        draw_at(scene, here.column, here.row, ring_mark(slot));
        // The row shows this click's figures from now on; begin_battle puts it back to -1.
        scene.rowClick[slot] = scene.clicksDone;
        if (s.actionCode == 1) draw_at(scene, here.column, here.row, kMarkDischarge);
        if (s.actionCode == 2) draw_at(scene, here.column, here.row, kMarkShot);
        ReplayTrack& before = scene.unitCell[slot];
        // A unit that moved has its old cell blacked; while it lays mines (action 3), the mine
        // picture is then drawn on the cell it left.
        if (before.known && !(before == here)) {
            fill_black(scene, before);
            if (s.actionCode == 3) draw_at(scene, before.column, before.row, kPictureMine);
        }
    } else if (!scene.deathDrawn[slot]) {
        draw_at(scene, here.column, here.row, kPictureFlag);
        scene.deathDrawn[slot] = true;
    }
    // The track is updated for dead units too, so the cell is known if the slot comes back alive.
    scene.unitCell[slot] = here;

    show_projectile(scene, scene.missileCell[slot], s.missileInFlight == 1,
                    picture_by_heading(kReplayMissilePicture, s.missileHeading), s.missileColumn, s.missileRow);
    show_projectile(scene, scene.grenadeCell[slot], s.grenadeInFlight == 1, kReplayGrenadePicture,
                    s.grenadeColumn, s.grenadeRow);

    draw_at(scene, 0, 0, kReplayCornerPicture);
    // A disabled node is recorded at column 0; the corner tile is not boxed.
    const Recording& rec = tape.recording;
    if (rec.nodeColumn != 0) draw_at(scene, rec.nodeColumn, rec.nodeRow, kMarkNodeBox);

    // Only after the last slot is the click complete; captionCounter changes only here, so the
    // caption never shows a half-played click.
    if (++scene.slotsDone == kMaxUnits) {
        scene.slotsDone = 0;
        ++scene.clicksDone;
        scene.captionCounter = ++scene.clickCounter;
    }
    return true;
}

bool play_replay_click(ReplayScene& scene, const ReplayTape& tape) {
    // When slotsDone is not 0, this finishes the click already begun; otherwise it plays a whole
    // new click.
    if (!play_replay_slot(scene, tape)) return false;
    while (scene.slotsDone != 0) play_replay_slot(scene, tape);
    return true;
}

ReplayIndex::ReplayIndex(const ReplayTape& tape) : tape_(tape) {
    ReplayScene scene = replay_start_scene(tape);
    // kept_[0] is the start scene; each later copy is taken when clicksDone reaches a multiple of
    // kStride, so kept_[k] is the scene after k * kStride clicks.
    kept_.push_back(scene);
    while (play_replay_click(scene, tape))
        if (scene.clicksDone % kStride == 0) kept_.push_back(scene);
}

ReplayScene ReplayIndex::sceneAfter(int clicks) const {
    clicks = std::clamp(clicks, 0, tape_.clickCount());
    // With kStride 256, clicks 600 starts from kept_[2], the scene after 512 clicks, and plays the
    // remaining 88.
    ReplayScene scene = kept_[static_cast<size_t>(clicks / kStride)];
    while (scene.clicksDone < clicks) play_replay_click(scene, tape_);
    return scene;
}

std::vector<int> replay_battle_starts(const Recording& recording) {
    std::vector<int> starts;
    for (size_t k = 0; k < recording.clicks.size(); ++k) {
        // A battle number shows from slot 1 of a click on.
        int16_t number = recording.clicks[k].units[1].battleNumber;
        // Slot 1 of click k is compared with the last slot of click k - 1, since a new number can
        // first appear at slot 1.
        if (k == 0 || number != recording.clicks[k - 1].units[kMaxUnits].battleNumber)
            starts.push_back(static_cast<int>(k));
    }
    return starts;
}

std::string replay_stats_line(const RecordedSlot& slot) {
    std::string_view name = slot.name;
    // The first three characters are dropped; a name of three characters or fewer gives an empty
    // field.
    name = name.size() > 3 ? name.substr(3) : std::string_view();
    return fit_field(name, 10) + " " + number_field(slot.ammo, 3) + number_field(slot.damage, 4) +
           number_field(slot.fuel, 6) + number_field(slot.heat, 4) + number_field(slot.burnRate, 6) +
           sign_blank(slot.score);
}

}  // namespace mandibax
