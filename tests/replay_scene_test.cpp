// What the replay shows after each click: trails, mines, flags, rings,
// battle changes, and jumps that land on the same scene as playing.
#include <gtest/gtest.h>

#include <random>

#include "maps/map_file.h"
#include "replay/replay_scene.h"

namespace mandibax {
namespace {

// Builds a living slot at a possibly fractional cell position, facing north in battle 1 unless
// told otherwise.
RecordedSlot alive_at(double column, double row, int16_t heading = kNorth, int16_t battle = 1) {
    RecordedSlot s;
    s.dead = 0;
    s.column = column;
    s.row = row;
    s.heading = heading;
    s.battleNumber = battle;
    s.name = "AI Bug";
    return s;
}

// Goes through alive_at and only flips the dead flag, so a dead slot keeps its position and battle
// and always faces north.
RecordedSlot dead_at(double column, double row, int16_t battle = 1) {
    RecordedSlot s = alive_at(column, row, kNorth, battle);
    s.dead = 1;
    return s;
}

// A tape whose every slot is dead at (0, 0) of battle 1 until a test places it.
struct TapeBuilder {
    ReplayTape tape;
    // Fills slots 1 to kMaxUnits of every click but leaves slot 0 untouched. Without this fill,
    // unplaced slots would start from default values instead of lying dead at (0, 0).
    explicit TapeBuilder(int clicks, std::string mapCells = blank_map_cells()) {
        tape.mapCells = std::move(mapCells);
        tape.recording.clicks.resize(static_cast<size_t>(clicks));
        for (RecordedClick& c : tape.recording.clicks)
            for (int s = 1; s <= kMaxUnits; ++s) c.units[s] = dead_at(0, 0);
    }
    // Clicks are counted from 1 here, so at(1, s) is element 0 of the clicks vector. Slots are
    // used as given.
    RecordedSlot& at(int click, int slot) { return tape.recording.clicks[static_cast<size_t>(click - 1)].units[slot]; }
};

// Plays the first `clicks` clicks from the start scene and expects each one to succeed, so
// after(tape, 2) is the scene once clicks 1 and 2 have been drawn.
ReplayScene after(const ReplayTape& tape, int clicks) {
    ReplayScene scene = replay_start_scene(tape);
    for (int k = 0; k < clicks; ++k) EXPECT_TRUE(play_replay_click(scene, tape));
    return scene;
}

// The top mark that is not a unit's ring (rings are drawn over every unit).
ReplayMark top_under_rings(const ReplayCell& c) {
    // Walks the marks from the top (count - 1) downward and skips every ring mark. It returns 0
    // for an empty cell or one that holds only rings.
    for (int k = c.count - 1; k >= 0; --k)
        if (!ringed_slot(c.marks[static_cast<size_t>(k)])) return c.marks[static_cast<size_t>(k)];
    return 0;
}

std::string with_cell(std::string cells, int column, int row, char code) {
    // Cells are stored row by row, kMapWidth per row, so (5, 7) is index 7 * kMapWidth + 5. The
    // string is taken by value and the changed copy is returned.
    cells[static_cast<size_t>(row * kMapWidth + column)] = code;
    return cells;
}

TEST(ReplayScene, StartShowsTheMapsBarriersFlagsAndMinesOnly) {
    std::string cells = blank_map_cells();
    const struct {
        char code;
        int picture;   // 0: nothing drawn
    } cases[] = {{'H', 5}, {'6', 25}, {'8', 26}, {'F', kPictureFlag}, {'9', kPictureMine},
                 {'I', 0}, {'Z', 0},  {'0', 0},  {'S', 0}};
    for (size_t k = 0; k < std::size(cases); ++k) cells = with_cell(cells, 5 + static_cast<int>(k), 7, cases[k].code);
    // An empty recording with the map string as the tape's second member, so the start scene comes
    // from the map alone.
    ReplayTape tape{{}, cells};
    ReplayScene scene = replay_start_scene(tape);
    for (size_t k = 0; k < std::size(cases); ++k) {
        const ReplayCell& c = scene.cell(5 + static_cast<int>(k), 7);
        if (cases[k].picture == 0) EXPECT_EQ(c.count, 0) << cases[k].code;
        else EXPECT_EQ(c.top(), cases[k].picture) << cases[k].code;
    }
    // A missing map leaves the arena black.
    ReplayScene black = replay_start_scene(ReplayTape{{}, ""});
    for (const ReplayCell& c : black.cells) EXPECT_EQ(c.count, 0);
}

// Action 1 and action 2 each put their mark over the unit on its new cell. Only action 3 leaves a
// mine on the cell it left. Every other case must leave that cell empty (count 0).
TEST(ReplayScene, AMovingUnitLeavesBlackAndAMineLayerLeavesAMine) {
    const struct {
        int16_t action;
        ReplayMark onCell;        // drawn over the unit on its new cell (0: none)
        bool mineBehind;
    } cases[] = {{0, 0, false}, {1, kMarkDischarge, false}, {2, kMarkShot, false}, {3, 0, true}};
    for (const auto& c : cases) {
        // Each case gets a fresh two-click tape: unit 1 faces east at (10, 10), then at (11, 10)
        // with the case's action on click 2.
        TapeBuilder b(2);
        b.at(1, 1) = alive_at(10, 10, kEast);
        b.at(2, 1) = alive_at(11, 10, kEast);
        b.at(2, 1).actionCode = c.action;
        ReplayScene scene = after(b.tape, 2);
        const ReplayCell& left = scene.cell(10, 10);
        if (c.mineBehind) {
            ASSERT_EQ(left.count, 1) << c.action;
            EXPECT_EQ(left.top(), kPictureMine);
        } else {
            EXPECT_EQ(left.count, 0) << c.action;
        }
        const ReplayCell& now = scene.cell(11, 10);
        EXPECT_TRUE(now.holds(kReplayUnitPicture[kEast])) << c.action;
        if (c.onCell) EXPECT_EQ(now.top(), c.onCell) << c.action;
        else EXPECT_EQ(top_under_rings(now), kReplayUnitPicture[kEast]) << c.action;
    }
}

// Positions round to the nearest cell. 10.4 gives 10, (10.5, 9.6) gives (10, 10) because half goes
// to the even cell, and 11.5 gives 12. For three clicks the unit stays on (10, 10), and its west
// picture lands over the older south one.
TEST(ReplayScene, AUnitBetweenCellsIsOnTheNearestOne) {
    TapeBuilder b(4);
    b.at(1, 1) = alive_at(10, 10, kSouth);
    b.at(2, 1) = alive_at(10.4, 10, kSouth);
    b.at(3, 1) = alive_at(10.5, 9.6, kWest);   // halves go to the even cell
    b.at(4, 1) = alive_at(11.5, 10, kWest);
    ReplayScene scene = after(b.tape, 3);
    const ReplayCell& c = scene.cell(10, 10);
    EXPECT_TRUE(c.holds(kReplayUnitPicture[kSouth]));   // never left: not filled black
    EXPECT_EQ(top_under_rings(c), kReplayUnitPicture[kWest]);
    scene = after(b.tape, 4);
    // At click 4 the unit jumps from 10 to 12. Its old cell is blacked, and cell 11 was never
    // drawn, so it is empty too.
    EXPECT_EQ(scene.cell(10, 10).count, 0);
    EXPECT_EQ(scene.cell(11, 10).count, 0);
    EXPECT_EQ(top_under_rings(scene.cell(12, 10)), kReplayUnitPicture[kWest]);
}

TEST(ReplayScene, EachUnitCarriesItsOwnRing) {
    TapeBuilder b(1);
    // Slot s stands at column 3 * s on row 5, so slot 4, which fires, is the one at column 12.
    for (int s = 1; s <= kMaxUnits; ++s) b.at(1, s) = alive_at(3 * s, 5);
    b.at(1, 4).actionCode = 2;
    ReplayScene scene = after(b.tape, 1);
    for (int s = 1; s <= kMaxUnits; ++s) {
        const ReplayCell& c = scene.cell(3 * s, 5);
        // Exactly one ring per cell, and it is the ring of the slot standing there.
        for (int other = 1; other <= kMaxUnits; ++other) EXPECT_EQ(c.holds(ring_mark(other)), s == other) << s;
        EXPECT_EQ(ringed_slot(c.marks[1]), s);   // over the unit picture, under the action circles
    }
    EXPECT_EQ(scene.cell(12, 5).top(), kMarkShot);
    // ringed_slot gives 0 for any mark that is not a ring, such as the shot mark or a unit
    // picture.
    EXPECT_EQ(ringed_slot(kMarkShot), 0);
    EXPECT_EQ(ringed_slot(kReplayUnitPicture[kNorth]), 0);
}

TEST(ReplayScene, ADeathIsDrawnOnceAndTheRowKeepsItsLastFigures) {
    // Slot 2 is alive on click 1 and dead at (20, 12) from click 2 on. Its death is expected to
    // leave a flag picture on that cell.
    TapeBuilder b(5);
    b.at(1, 2) = alive_at(20, 12);
    b.at(1, 2).fuel = 90;
    b.at(2, 2) = dead_at(20, 12);
    b.at(2, 2).fuel = 0;
    for (int k = 3; k <= 5; ++k) b.at(k, 2) = dead_at(20, 12);
    // Another unit walks over the flag and on, leaving the cell black.
    b.at(1, 1) = alive_at(18, 12);
    b.at(2, 1) = alive_at(19, 12);
    b.at(3, 1) = alive_at(20, 12);
    b.at(4, 1) = alive_at(21, 12);
    b.at(5, 1) = alive_at(22, 12);

    ReplayScene scene = after(b.tape, 2);
    EXPECT_TRUE(scene.deathDrawn[2]);
    EXPECT_EQ(scene.cell(20, 12).top(), kPictureFlag);
    // rowClick holds a click index counted from 0, so 0 is click 1.
    EXPECT_EQ(scene.rowClick[2], 0);   // the figures of click 1, the last it was alive
    scene = after(b.tape, 5);
    // Unit 1 stepped onto the flag at click 3 and left at click 4, blacking it. An empty cell here
    // shows the dead slot did not plant its flag again on clicks 3 to 5.
    EXPECT_EQ(scene.cell(20, 12).count, 0);   // not planted again
    EXPECT_EQ(scene.rowClick[2], 0);
    EXPECT_TRUE(scene.deathDrawn[2]);
    // Unit 1 stays alive through click 5, so its row shows click index 4.
    EXPECT_EQ(scene.rowClick[1], 4);
}

TEST(ReplayScene, ASecondBattleRedrawsTheMapAndStartsItsCountsAfresh) {
    std::string map = with_cell(blank_map_cells(), 12, 6, 'F');
    TapeBuilder b(4, map);
    b.at(1, 1) = alive_at(10, 6);
    b.at(2, 1) = alive_at(11, 6);
    b.at(1, 2) = alive_at(30, 20);
    b.at(2, 2) = dead_at(30, 20);
    // Battle 2: unit 1 took the flag's cell at the end of battle 1 and now
    // starts elsewhere; its old cell is the new arena's flag again.
    b.at(2, 1) = alive_at(12, 6);
    for (int k = 3; k <= 4; ++k) {
        // Each battle-2 click resets every slot to dead at (0, 0) of battle 2 before placing the
        // two living units.
        for (int s = 1; s <= kMaxUnits; ++s) b.at(k, s) = dead_at(0, 0, 2);
        b.at(k, 1) = alive_at(40, 25, kNorth, 2);
        b.at(k, 2) = alive_at(35, 25, kNorth, 2);
    }

    ReplayScene first = after(b.tape, 2);
    EXPECT_EQ(first.battleNumber, 1);
    EXPECT_EQ(first.clickCounter, 2);
    EXPECT_TRUE(first.deathDrawn[2]);
    EXPECT_EQ(top_under_rings(first.cell(12, 6)), kReplayUnitPicture[kNorth]);

    ReplayScene second = after(b.tape, 3);
    EXPECT_EQ(second.battleNumber, 2);
    // clickCounter counts within the current battle: click 3 is the first click of battle 2, and
    // click 4 gives 2.
    EXPECT_EQ(second.clickCounter, 1);
    EXPECT_FALSE(second.deathDrawn[2]);
    EXPECT_EQ(second.cell(12, 6).top(), kPictureFlag);   // not blacked out by battle 1's last cell
    ASSERT_EQ(second.cell(12, 6).count, 1);
    EXPECT_EQ(second.cell(10, 6).count, 0);
    EXPECT_EQ(second.cell(30, 20).count, 0);            // battle 1's flag is gone with its arena
    EXPECT_EQ(after(b.tape, 4).clickCounter, 2);
    // Battle starts are click indices counted from 0: click 1 starts battle 1 and click 3 starts
    // battle 2.
    EXPECT_EQ(replay_battle_starts(b.tape.recording), (std::vector<int>{0, 2}));
}

TEST(ReplayScene, MissilesAndGrenadesLeaveBlackBehind) {
    TapeBuilder b(4);
    // Unit 1 stands still at (5, 20) for all four clicks, so only the missile on row 20 and the
    // grenade on row 19 move.
    for (int k = 1; k <= 4; ++k) b.at(k, 1) = alive_at(5, 20);
    auto fly = [&](int click, double column, int16_t inFlight) {
        RecordedSlot& s = b.at(click, 1);
        s.missileInFlight = inFlight;
        s.missileHeading = kEast;
        s.missileColumn = column;
        s.missileRow = 20;
        s.grenadeInFlight = inFlight;
        s.grenadeHeading = kEast;
        s.grenadeColumn = column;
        s.grenadeRow = 19;
    };
    fly(1, 6, 1);
    fly(2, 7, 1);
    fly(3, 7, 1);
    fly(4, 0, 0);
    ReplayScene scene = after(b.tape, 2);
    // Both shots moved from column 6 to 7, so column 6 is blacked. At click 3 they stay on 7 and
    // are still drawn. At click 4 the in-flight flags drop to 0 and both cells are blacked.
    EXPECT_EQ(scene.cell(6, 20).count, 0);
    EXPECT_EQ(scene.cell(7, 20).top(), kReplayMissilePicture[kEast]);
    EXPECT_EQ(scene.cell(7, 19).top(), kReplayGrenadePicture);
    scene = after(b.tape, 3);
    EXPECT_EQ(scene.cell(7, 20).top(), kReplayMissilePicture[kEast]);
    scene = after(b.tape, 4);
    EXPECT_EQ(scene.cell(7, 20).count, 0);
    EXPECT_EQ(scene.cell(7, 19).count, 0);
    EXPECT_TRUE(scene.cell(5, 20).holds(kReplayUnitPicture[kNorth]));
}

TEST(ReplayScene, CornerTileAndNodeBoxStayOnTop) {
    TapeBuilder b(1);
    // The node box is drawn on the node's cell over unit 3, which stands on it.
    b.tape.recording.nodeColumn = 22;
    b.tape.recording.nodeRow = 15;
    b.at(1, 3) = alive_at(22, 15);
    ReplayScene scene = after(b.tape, 1);
    EXPECT_EQ(scene.cell(22, 15).top(), kMarkNodeBox);
    EXPECT_TRUE(scene.cell(22, 15).holds(kReplayUnitPicture[kNorth]));
    // Every unused slot plants its flag at (0, 0); the corner tile covers it.
    EXPECT_EQ(scene.cell(0, 0).top(), kReplayCornerPicture);

    // A node at (0, 0) counts as no node, so no cell may hold the box.
    b.tape.recording.nodeColumn = 0;   // a disabled node
    b.tape.recording.nodeRow = 0;
    scene = after(b.tape, 1);
    for (const ReplayCell& c : scene.cells) EXPECT_FALSE(c.holds(kMarkNodeBox));
}

TEST(ReplayScene, PositionsOffTheArenaAreClipped) {
    TapeBuilder b(2);
    // Both positions lie off the arena on one or both axes. The mine action at the second spot
    // must draw nothing anywhere.
    b.at(1, 1) = alive_at(-3, 5);
    b.at(2, 1) = alive_at(900000, -900000);
    b.at(2, 1).actionCode = 3;
    b.at(1, 1).heading = 9;   // no such heading: no picture
    ReplayScene scene = after(b.tape, 2);
    int marked = 0;
    for (const ReplayCell& c : scene.cells) marked += c.count > 0;
    // The dead slots' flags share cell (0, 0) under the corner tile, so that cell is the only one
    // marked.
    EXPECT_EQ(marked, 1);   // the corner tile
}

// A long random tape: every jump lands on the scene that playing reaches.
TEST(ReplayScene, JumpsEqualPlaying) {
    // A fixed seed makes the random tape the same on every run. clicks spans three index strides
    // plus 17, so jumps cross several checkpoints and a partial stride.
    std::mt19937 random(5);
    const int clicks = 3 * ReplayIndex::kStride + 17;
    std::string map = blank_map_cells();
    // Puts 200 random map codes, chosen from the four in the string, at columns 0 to 44 and rows 0
    // to 31. A later write to the same cell replaces an earlier one.
    for (int k = 0; k < 200; ++k) map = with_cell(map, static_cast<int>(random() % 45), static_cast<int>(random() % 32), "HV9F"[random() % 4]);
    TapeBuilder b(clicks, map);
    b.tape.recording.nodeColumn = 20;
    b.tape.recording.nodeRow = 10;
    std::array<RecordedSlot, kMaxUnits + 1> now{};
    // `now` carries each slot's state from click to click, so a unit that dies stays dead until
    // battle 2 revives it.
    for (int s = 1; s <= kMaxUnits; ++s) now[s] = alive_at(random() % 45, random() % 32);
    for (int k = 1; k <= clicks; ++k) {
        int16_t battle = k > clicks / 2 ? 2 : 1;
        for (int s = 1; s <= kMaxUnits; ++s) {
            RecordedSlot& u = now[s];
            u.battleNumber = battle;
            // The random value is cast to int before the 1 is subtracted, so the step is -1, 0 or
            // +1 instead of wrapping as an unsigned value. The clamp keeps units on columns 0 to
            // 44 and rows 0 to 31.
            u.column = std::clamp(u.column + static_cast<int>(random() % 3) - 1, 0.0, 44.0);
            u.row = std::clamp(u.row + static_cast<int>(random() % 3) - 1, 0.0, 31.0);
            u.heading = static_cast<int16_t>(1 + random() % 4);
            u.actionCode = static_cast<int16_t>(random() % 4);
            u.missileInFlight = random() % 2;
            u.missileHeading = u.heading;
            u.missileColumn = random() % 45;
            u.missileRow = random() % 32;
            u.grenadeInFlight = random() % 5 == 0;
            u.grenadeColumn = random() % 45;
            u.grenadeRow = random() % 32;
            // Each slot has a 1 in 400 chance of dying on each click.
            if (random() % 400 == 0) u.dead = 1;
            // The first click of battle 2 revives every slot.
            if (k == clicks / 2 + 1) u.dead = 0;
            b.at(k, s) = u;
        }
    }
    ReplayIndex index(b.tape);
    ReplayScene played = replay_start_scene(b.tape);
    EXPECT_EQ(index.sceneAfter(0), played);
    std::vector<ReplayScene> byClick{played};
    while (play_replay_click(played, b.tape)) byClick.push_back(played);
    ASSERT_EQ(static_cast<int>(byClick.size()), clicks + 1);
    // Checks every seventh count from the end down.
    for (int k = clicks; k >= 0; k -= 7) ASSERT_EQ(index.sceneAfter(k), byClick[static_cast<size_t>(k)]) << k;
    // Checks the clicks on both sides of the first stride boundary, and the last click.
    for (int k : {ReplayIndex::kStride - 1, ReplayIndex::kStride, ReplayIndex::kStride + 1, clicks})
        EXPECT_EQ(index.sceneAfter(k), byClick[static_cast<size_t>(k)]) << k;
    // Counts past the end clamp to the final scene, and negative counts clamp to the start scene.
    EXPECT_EQ(index.sceneAfter(clicks + 50), byClick.back());
    EXPECT_EQ(index.sceneAfter(-1), byClick.front());
    // The tape exercised what it should.
    EXPECT_EQ(byClick.back().battleNumber, 2);
    EXPECT_FALSE(play_replay_slot(played, b.tape));
}

// Each line has fixed-width columns. A leading word such as "01" or "AI" is dropped, and a
// one-word name leaves a blank field. Overlong values are cut instead of widening the line: "A
// very long name" becomes "A very lon" in a 12-character name field.
TEST(ReplayScene, StatsLine) {
    const struct {
        const char* name;
        int16_t ammo, damage, fuel, heat, burn;
        int32_t score;
        const char* line;
    } cases[] = {
        {"01 Hunter", 20, 3, 2500, 0, 3, 40, "Hunter      20 3   2500  0   3     40"},
        {"AI #01", 5, 0, 90, 12, 1, -7, "#01         5  0   90    12  1    -7"},
        {"Ab", 1234, -12345, 32767, 0, 0, 1234567, "            12-123 32767 0   0     1234567"},
        {"01 A very long name", 0, 0, 0, 0, 0, 0, "A very lon  0  0   0     0   0     0"},
    };
    for (const auto& c : cases) {
        RecordedSlot s;
        s.name = c.name;
        s.ammo = c.ammo;
        s.damage = c.damage;
        s.fuel = c.fuel;
        s.heat = c.heat;
        s.burnRate = c.burn;
        s.score = c.score;
        EXPECT_EQ(replay_stats_line(s), c.line) << c.name;
    }
}

}  // namespace
}  // namespace mandibax
