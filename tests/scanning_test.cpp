/*
 * Tests the scanner for the current unit 1, which sits at row 10, column 10 facing north, with
 * slot 2 as an enemy and slot 3 given slot 1's IFF code so it reads as a friend. Each test writes
 * cell codes or slot numbers around that unit, sets the current line and runs scanner. It then
 * checks the word left in lastScan, the scanner's return value, the ticks used, the debug line and
 * the draw calls logged by the sprite front end. Case tables cover area, single-cell, GPS and line
 * scans, IFF matching, lines that are not scans, and cells outside the grid.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "mechanics/scanning.h"
#include "tests/sprite_log_front_end.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

using test::DrawCall;
using test::SpriteLogFrontEnd;
using test::TestBattle;

// The centre cell is far enough from every edge for rays of up to nine cells north.
constexpr int kRow = 10, kCol = 10;
constexpr int16_t kEnemy = 2;   // unit 2 keeps its own code
constexpr int16_t kFriend = 3;  // unit 3 shares unit 1's code

// Compass positions 1..8 as (row, column) offsets.
constexpr std::pair<int, int> kOffset[9] = {{0, 0}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1},
                                            {1, 0}, {1, -1}, {0, -1}, {-1, -1}};

struct Put {
    int position;  // compass position around unit 1
    int16_t code;
};

class Scanning : public ::testing::Test {
protected:
    // Uses four slots, logs draws through fe, copies unit 1's IFF code to slot 3, and makes unit 1
    // the current unit at the centre.
    Scanning() {
        b.useSlots(4);
        b.ctx.frontEnd = &fe;
        b.ctx.units[3].iffCode = b.ctx.units[1].iffCode;
        place(1, kRow, kCol, kNorth);
        b.ctx.state.currentUnit = 1;
    }

    // Converts a cell to pixels at 13 by 12 per cell, so column 10 and row 10 give x 130 and y
    // 120. It also writes the slot number into the grid.
    void place(int slot, int row, int col, int heading) {
        Unit& u = b.ctx.units[slot];
        u.x = static_cast<int16_t>(col * 13);
        u.y = static_cast<int16_t>(row * 12);
        u.heading = static_cast<int16_t>(heading);
        b.ctx.state.grid[row][col] = static_cast<int16_t>(slot);
    }

    void put(const std::vector<Put>& cells) {
        for (const Put& p : cells) at(kOffset[p.position].first, kOffset[p.position].second) = p.code;
    }

    int16_t& at(int dr, int dc) { return b.ctx.state.grid[kRow + dr][kCol + dc]; }

    // Runs `line` for unit 1; the word it left.
    std::string scan(const std::string& line, int heading = kNorth) {
        // Resets ticksUsed so each check sees the cost of this scan alone, and stores the
        // scanner's result in ok.
        b.ctx.units[1].heading = static_cast<int16_t>(heading);
        b.ctx.state.currentLine = line;
        b.ctx.state.ticksUsed = 0;
        ok = scanner(b.ctx);
        return b.ctx.units[1].lastScan;
    }

    TestBattle b;
    SpriteLogFrontEnd fe;
    bool ok = false;
};

struct AreaCase {
    const char* name;
    const char* line;
    std::vector<Put> cells;
    const char* word;
};

// The perimeter reads all eight positions, the cross scan the odd ones and the corner scan the
// even ones. The cases rank units over mines over flags over barriers, whatever their positions.
// Among units, the one latest in compass order gives friend or enemy.
TEST_F(Scanning, MultiCellScansApplyBarrierFlagMineUnitPasses) {
    const AreaCase cases[] = {
        {"BarrierNorthEnemySouthWest", "scan perimeter", {{1, kCellBarrier}, {6, kEnemy}}, "enemy"},
        {"EnemyNorthFriendWest", "scan perimeter", {{1, kEnemy}, {7, kFriend}}, "friend"},
        {"FriendNorthEnemyEast", "scan perimeter", {{1, kFriend}, {3, kEnemy}}, "enemy"},
        {"FlagBeforeLaterBarrier", "scan perimeter", {{1, kCellFlag}, {2, kCellBarrier}}, "flag"},
        {"MineBeforeLaterFlag", "scan perimeter", {{1, kCellMine}, {5, kCellFlag}}, "mine"},
        {"UnitBeforeLaterMine", "scan perimeter", {{2, kEnemy}, {8, kCellMine}}, "enemy"},
        {"UnknownCodeFindsNothing", "scan perimeter", {{4, 15}}, "nothing"},
        {"EmptyRing", "scan perimeter", {}, "nothing"},
        {"CrossSkipsCorners", "cross scan", {{2, kEnemy}, {4, kEnemy}, {6, kEnemy}, {8, kEnemy}}, "nothing"},
        {"CrossLastUnitDecides", "cross scan", {{1, kFriend}, {7, kEnemy}, {5, kCellMine}}, "enemy"},
        {"CornerSkipsSides", "corner scan", {{1, kEnemy}, {3, kEnemy}, {5, kEnemy}, {7, kEnemy}}, "nothing"},
        {"CornerFindsMineSouthEast", "corner scan", {{4, kCellMine}, {8, kCellBarrier}}, "mine"},
    };
    for (const AreaCase& c : cases) {
        // Clearing the grid also clears unit 1's own cell, so it is placed again.
        b.ctx.state.grid = Grid{};
        place(1, kRow, kCol, kNorth);
        put(c.cells);
        EXPECT_EQ(scan(c.line), c.word) << c.name;
        EXPECT_TRUE(ok) << c.name;
    }
}

struct LineCase {
    const char* line;
    int heading;
    const char* word;
};

// North an enemy, east a mine, south a flag, west a barrier; corners empty.
TEST_F(Scanning, SingleCellScansReadOnePosition) {
    put({{1, kEnemy}, {3, kCellMine}, {5, kCellFlag}, {7, kCellBarrier}});
    // Absolute positions ignore heading. Relative positions turn with it: facing east, relative 1
    // reads position 3 (the mine). Facing west, relative 3 wraps from 7 past 8 to position 1 (the
    // enemy).
    const LineCase cases[] = {
        {"scan position 1", kNorth, "enemy"},   {"scan position 12", kNorth, "enemy"},
        {"scan position 3", kSouth, "mine"},    {"scan position 9", kNorth, "nothing"},
        {"scan position x", kNorth, "nothing"}, {"scan position", kNorth, "nothing"},
        {"scan relative 1", kEast, "mine"},     {"scan relative 9", kNorth, "enemy"},
        {"scan relative 9", kWest, "nothing"},  {"scan relative 3", kWest, "enemy"},
        {"scan relative 7", kSouth, "mine"},    {"scan relative 5", kEast, "barrier"},
        {"scan relative 8", kWest, "nothing"},
    };
    for (const LineCase& c : cases) {
        // Seeding a stale word shows every word below comes from the scan itself.
        b.ctx.units[1].lastScan = "stale";
        EXPECT_EQ(scan(c.line, c.heading), c.word) << c.line << " heading " << c.heading;
    }
}

struct GpsCase {
    const char* line;
    const char* word;  // nullptr: the scan fails
};

TEST_F(Scanning, GpsScanReadsColumnThenRow) {
    // The grid is indexed [row][column], while the GPS line gives the column (x) first, so x 3 y 4
    // reads grid[4][3].
    b.ctx.state.grid[4][3] = kCellMine;
    b.ctx.state.grid[3][4] = kCellBarrier;
    b.ctx.state.grid[20][12] = kCellFlag;
    // The space before y is optional. x 45 y 33 is accepted and reads nothing, while 46, 34 and -1
    // make the scan fail and leave an empty word.
    const GpsCase cases[] = {
        {"gps scan x 3 y 4", "mine"},     {"gps scan x 3y 4", "mine"},      {"gps scan x 4 y 3", "barrier"},
        {"gps scan x 12 y 20", "flag"},   {"gps scan x 45 y 33", "nothing"}, {"gps scan x 46 y 4", nullptr},
        {"gps scan x 3 y 34", nullptr},   {"gps scan x -1 y 4", nullptr},
    };
    for (const GpsCase& c : cases) {
        std::string word = scan(c.line);
        EXPECT_EQ(ok, c.word != nullptr) << c.line;
        EXPECT_EQ(word, c.word ? c.word : "") << c.line;
    }
}

struct Ray {
    int dr, dc;
    int16_t code;
};

struct RayCase {
    const char* line;
    std::vector<Ray> cells;
    const char* word;
};

// Unit 1 faces north in every case.
TEST_F(Scanning, LineScansStopAtTheFirstNonEmptyCell) {
    // Offsets are from unit 1 facing north. A mine six cells ahead goes unseen, while the long
    // range scan reaches nine cells. An unknown code stops the ray with "nothing". Left runs west
    // and right runs east. Unit 1's own slot number reads "self".
    const RayCase cases[] = {
        {"scan forward", {{-3, 0, kCellMine}}, "mine"},
        {"scan forward", {{-2, 0, kCellBarrier}, {-3, 0, kCellMine}}, "barrier"},
        {"scan forward", {{-6, 0, kCellMine}}, "nothing"},
        {"scan forward", {{-2, 0, 15}, {-3, 0, kCellMine}}, "nothing"},
        {"scan left", {{-1, 0, kCellBarrier}, {0, 1, kCellBarrier}, {0, -5, kEnemy}}, "enemy"},
        {"scan right", {{0, -1, kCellBarrier}, {0, 2, kCellFlag}}, "flag"},
        {"long range scan", {{-9, 0, kCellBarrier}}, "barrier"},
        {"long range scan", {{-4, 0, 1}}, "self"},
        {"long range scan", {{-4, 0, kFriend}}, "friend"},
    };
    for (const RayCase& c : cases) {
        b.ctx.state.grid = Grid{};
        place(1, kRow, kCol, kNorth);
        for (const Ray& r : c.cells) at(r.dr, r.dc) = r.code;
        EXPECT_EQ(scan(c.line), c.word) << c.line << " " << c.word;
    }
}

TEST_F(Scanning, ForwardScanFlashesOnlyTheFirstCell) {
    at(-3, 0) = kCellMine;
    scan("scan forward");
    // One picture and one clear on cell (row 9, column 10), at 130 and 108, the first cell ahead.
    // Cells further on and the mine's cell are not flashed.
    std::vector<DrawCall> expected = {{'P', 34, 130, 108, 13, 12}, {'D', 0, 130, 108, 13, 12}};
    EXPECT_EQ(fe.calls, expected);
    fe.calls.clear();
    at(0, -1) = kCellBarrier;  // no beam over an occupied cell
    scan("scan left");
    EXPECT_TRUE(fe.calls.empty());
}

TEST_F(Scanning, CirclesOnEmptyExaminedCellsAndRingForPerimeter) {
    at(-1, 0) = kCellBarrier;
    scan("cross scan");
    // The barrier fills north, so circles go only on the empty east, south and west cells, and all
    // are drawn before any is cleared.
    std::vector<DrawCall> expected = {{'P', 36, 143, 120, 13, 12}, {'P', 36, 130, 132, 13, 12},
                                      {'P', 36, 117, 120, 13, 12}, {'D', 0, 143, 120, 13, 12},
                                      {'D', 0, 130, 132, 13, 12},  {'D', 0, 117, 120, 13, 12}};
    EXPECT_EQ(fe.calls, expected);
    fe.calls.clear();
    scan("scan perimeter");
    // The ring spans the 3 by 3 block around unit 1: it starts at column 9, row 9 (117 = 9 * 13,
    // 108 = 9 * 12) and is 39 by 36 pixels.
    expected = {{'S', 0, 117, 108, 39, 36}, {'P', 91, 117, 108, 39, 36}, {'R', 0, 117, 108, 39, 36}};
    EXPECT_EQ(fe.calls, expected);
}

TEST_F(Scanning, CloakedEnemyIsStillAnEnemy) {
    // A cloaked value does not stop the scan from reporting unit 2.
    b.ctx.units[2].cloaked = -1;
    at(-2, 0) = kEnemy;
    EXPECT_EQ(scan("scan forward"), "enemy");
    at(-1, 1) = kEnemy;
    EXPECT_EQ(scan("corner scan"), "enemy");
}

struct IffCase {
    const char* name;
    const char* mine;
    const char* theirs;
    const char* word;
};

TEST_F(Scanning, FriendsShareTheExactIffCode) {
    at(-1, 0) = kEnemy;
    // Codes must match exactly: a trailing blank makes a different code, and two empty codes
    // match.
    const IffCase cases[] = {
        {"SameCode", "red", "red", "friend"},
        {"OtherCode", "red", "blue", "enemy"},
        {"CodeWithTrailingBlank", "red", "red ", "enemy"},
        {"BothEmpty", "", "", "friend"},
    };
    for (const IffCase& c : cases) {
        b.ctx.units[1].iffCode = c.mine;
        b.ctx.units[2].iffCode = c.theirs;
        EXPECT_EQ(scan("scan position 1"), c.word) << c.name;
    }
}

TEST_F(Scanning, WithIffCodesDisabledEveryOtherUnitIsAnEnemy) {
    // The battle start gives every slot its own code, and with IFF codes
    // disabled no unit can change it.
    TestBattle t;
    // The settings are set before useSlots so the battle start sees them.
    t.ctx.settings.iffDisabled = true;
    t.ctx.state.tournamentSettings = 1;
    t.useSlots(10);
    t.ctx.state.currentUnit = 1;
    t.ctx.units[1].heading = kEast;
    for (int other = 2; other <= 10; ++other) {
        // Each other slot number in turn is written into the same cell, which the scan is expected
        // to report as an enemy.
        t.ctx.state.grid[0][1] = static_cast<int16_t>(other);
        t.ctx.state.currentLine = "scan forward";
        scanner(t.ctx);
        EXPECT_EQ(t.ctx.units[1].lastScan, "enemy") << other;
    }
}

TEST_F(Scanning, ScanCostsTwoTicksAndRecordsItsWord) {
    at(0, 1) = kCellFlag;
    EXPECT_EQ(scan("scan position 3"), "flag");
    EXPECT_EQ(b.ctx.state.ticksUsed, 2);
    // The debug line echoes the identified word after a fixed prefix.
    EXPECT_EQ(b.ctx.state.debugLine, ">>> scan identified: flag");
    scan("scan position 9");
    EXPECT_EQ(b.ctx.state.debugLine, ">>> scan identified: nothing");
}

TEST_F(Scanning, OtherLinesKeepTheWordAndCostNothing) {
    // Only an exact scan command counts: a longer line, a bare "scan" or a missing space leaves
    // the word, costs no ticks and still returns true.
    const char* lines[] = {"if scan found enemy then", "scan perimeter now", "scan", "scanforward"};
    for (const char* line : lines) {
        b.ctx.units[1].lastScan = "mine";
        EXPECT_EQ(scan(line), "mine") << line;
        EXPECT_EQ(b.ctx.state.ticksUsed, 0) << line;
        EXPECT_TRUE(ok) << line;
        b.ctx.units[1].lastScan.clear();
        // With the word cleared, even a line that is not a scan leaves "nothing".
        EXPECT_EQ(scan(line), "nothing") << line;
    }
    EXPECT_TRUE(fe.calls.empty());
}

TEST_F(Scanning, CellsOutsideTheGridFailTheScan) {
    // Clears unit 1's old cell before moving it to the corner (0, 0), where every scan below
    // reaches off the grid.
    b.ctx.state.grid[kRow][kCol] = 0;
    place(1, 0, 0, kNorth);
    for (const char* line : {"scan perimeter", "scan position 1", "corner scan", "long range scan",
                             "scan left"}) {
        EXPECT_EQ(scan(line), "") << line;
        EXPECT_FALSE(ok) << line;
        // A failed scan still charges its two ticks.
        EXPECT_EQ(b.ctx.state.ticksUsed, 2) << line;
    }
    // Directions that stay inside still work, and an open arena ends a long
    // range scan at its edge.
    b.ctx.state.grid[5][0] = kCellMine;
    // Facing east from the corner, the right-hand ray runs south down column 0 and stops at the
    // mine on row 5.
    EXPECT_EQ(scan("scan right", kEast), "mine");
    EXPECT_TRUE(ok);
    EXPECT_EQ(scan("long range scan", kEast), "");
    EXPECT_FALSE(ok);
}

}  // namespace
}  // namespace mandibax
