// The arena setup: a map file turned into the grid, the node and the units.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/arena_setup.h"
#include "maps/map_checksum.h"
#include "maps/map_codes.h"
#include "maps/map_file.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

// The only message a checksum failure may leave; tests compare it against the whole message list.
const char* const kFailure = "CheckSum Failure: This map is bad or was not created with the map editor.";

// Only the role and position of a paint call are kept, and the defaulted == lets std::find and
// std::count match them.
struct Paint {
    int picture, x, y;
    bool operator==(const Paint&) const = default;
};

// Records what the arena setup asks of the front end. loadMapPictures returns a fixed value so a
// test can see it stored, and onYield runs inside each yield so a test can act partway through the
// load.
class RecordingFrontEnd : public HeadlessFrontEnd {
public:
    void paintit(int role, int x, int y, int, int) override { paints.push_back({role, x, y}); }
    void paintNodeTarget(int x, int y, int w, int h) override { nodeTargets.push_back({x, y, w, h}); }
    void loadArenaBackground(const std::string& file) override { background = file; }
    uint32_t loadMapPictures(int) override { return 0x123456; }
    void setLoadProgress(int value) override { progress = value; }
    void showLoadScreen(bool visible) override { loadScreenVisible = visible; }
    void showSetupScreen() override { setupShown = true; }
    void yield() override {
        ++yields;
        if (onYield) onYield();
    }

    std::vector<Paint> paints;
    std::vector<std::array<int, 4>> nodeTargets;
    // The sentinel and the -1 progress show whether the call happened at all.
    std::string background = "(not loaded)";
    int progress = -1;
    bool loadScreenVisible = false;
    bool setupShown = false;
    std::function<void()> onYield;
};

// Row-major, kMapWidth cells per row: (row 2, column 3) is index 2 * kMapWidth + 3.
std::string cells_with(std::initializer_list<std::tuple<int, int, char>> codes, char fill = '0') {
    std::string cells(kMapCellCount, fill);
    for (auto [row, column, code] : codes) cells[static_cast<size_t>(row * kMapWidth + column)] = code;
    return cells;
}

struct Arena {
    Arena() {
        // Map files are looked up in the temporary folder through ctx.path.
        b.ctx.frontEnd = &fe;
        b.ctx.path = folder;
        b.ctx.settings.mapFile = "arena.map";
    }
    // The ASSERT only leaves this helper, so the calling test goes on after a failed write.
    void writeMap(const std::string& cells) { ASSERT_EQ(write_map_file(folder + "/arena.map", cells), ""); }
    void run(int units = 0) {
        b.ctx.state.unitCount = static_cast<int16_t>(units);
        // Set before each run so a failed load can be seen clearing it.
        b.ctx.state.running = 1;
        map(b.ctx);
    }
    int16_t grid(int row, int column) const { return b.ctx.state.grid[row][column]; }
    // Returns (row, column), found by dividing the unit's pixel position by the cell size.
    std::pair<int, int> cellOf(int slot) const {
        const Unit& u = b.ctx.units[slot];
        return {u.y / b.ctx.state.cellHeight, u.x / b.ctx.state.cellWidth};
    }

    test::TestBattle b;
    RecordingFrontEnd fe;
    std::string folder = test::make_temp_folder();
};

TEST(ArenaSetup, MapFromTheWriterPassesAndOneHandChangedCellFails) {
    Arena a;
    a.writeMap(cells_with({{4, 4, 'H'}, {9, 9, 'F'}}));
    a.run();
    // A map straight from the writer loads without messages and without going back to setup.
    EXPECT_EQ(a.b.ctx.state.running, 1);
    EXPECT_TRUE(a.fe.messages.empty());
    EXPECT_FALSE(a.fe.setupShown);

    std::string bytes = test::read_file(a.folder + "/arena.map");
    // Each row in the file is kMapWidth cells plus "\r\n", hence the stride kMapWidth + 2.
    bytes[static_cast<size_t>(20 * (kMapWidth + 2) + 20)] = 'H';   // row 20, column 20: "0" -> "H"
    test::write_file(a.folder + "/arena.map", bytes);
    a.run();
    EXPECT_EQ(a.grid(20, 20), kCellBarrier);   // the arena is laid out before the test
    EXPECT_EQ(a.b.ctx.state.running, 0);
    EXPECT_EQ(a.fe.messages, std::vector<std::string>{kFailure});
    EXPECT_TRUE(a.fe.setupShown);
}

// Three bad files: no checksum line at all, a checksum one too high, and a correct value behind a
// leading space.
TEST(ArenaSetup, MissingOrWrongChecksumLineFails) {
    const std::string cells = cells_with({});
    std::string rows = map_file_bytes(cells);
    // Erasing from "chksum=" to the end drops the checksum line and anything after it.
    rows.erase(rows.find("chksum="));
    const std::string cases[] = {rows, rows + "chksum=" + std::to_string(map_checksum(cells) + 1) + "\r\n",
                                 rows + " chksum=" + std::to_string(map_checksum(cells)) + "\r\n"};
    for (const std::string& bytes : cases) {
        Arena a;
        test::write_file(a.folder + "/arena.map", bytes);
        a.run();
        EXPECT_EQ(a.b.ctx.state.running, 0);
        EXPECT_EQ(a.fe.messages, std::vector<std::string>{kFailure});
    }
}

TEST(ArenaSetup, BlankLinesKeepTheGridAndAShortRowShiftsIt) {
    Arena a;
    std::string cells = cells_with({{10, 20, 'H'}});
    std::string bytes = map_file_bytes(cells);
    // A blank line and a spaces-only line after row 3 are skipped, so every cell keeps its place.
    bytes.insert(3 * (kMapWidth + 2), "\r\n   \r\n");
    test::write_file(a.folder + "/arena.map", bytes);
    a.run();
    EXPECT_EQ(a.b.ctx.state.running, 1);
    EXPECT_EQ(a.grid(10, 20), kCellBarrier);

    bytes = map_file_bytes(cells);
    // With one character gone, every later cell moves one place earlier: the "H" at (10, 20) is
    // read at (10, 19), and the checksum fails.
    bytes.erase(5 * (kMapWidth + 2) + 10, 1);   // row 5 has 44 characters
    test::write_file(a.folder + "/arena.map", bytes);
    a.run();
    EXPECT_EQ(a.grid(10, 20), kCellEmpty);
    EXPECT_EQ(a.grid(10, 19), kCellBarrier);
    EXPECT_EQ(a.b.ctx.state.running, 0);
}

TEST(ArenaSetup, AllBlankMapGivesClosedBorder) {
    Arena a;
    a.writeMap(cells_with({}));
    a.run();
    EXPECT_EQ(a.b.ctx.state.running, 1);
    for (int row = 0; row < kGridRows; ++row)
        for (int column = 0; column < kGridCols; ++column) {
            // Grid cells outside the map rows and columns stay empty; only the map's own edge
            // becomes barrier.
            bool inMap = row < kMapHeight && column < kMapWidth;
            int16_t want = inMap && is_border_cell(row, column) ? kCellBarrier : kCellEmpty;
            ASSERT_EQ(a.grid(row, column), want) << row << "," << column;
        }
    // One progress step per map cell.
    EXPECT_EQ(a.b.ctx.state.loadProgress, 1440);
    EXPECT_EQ(a.fe.progress, 1440);
    EXPECT_EQ(a.fe.yields, 2 * 1440);   // once per cell in each pass, no draws of a start order
    EXPECT_EQ(a.b.ctx.state.settingUpArena, 0);
}

TEST(ArenaSetup, EachCodeInTheInteriorAndOnTheBorder) {
    struct Case { char code; int16_t interior, border; };
    // Each code is tried in row 10, inside the map, and in row 31, on its bottom edge. Edge cells
    // turn "0", "Z", "I" and "R" into barrier, "F" and "9" keep their meaning, and "S" and "x"
    // stay empty.
    const Case cases[] = {
        {'0', kCellEmpty, kCellBarrier},   {'H', kCellBarrier, kCellBarrier},
        {'V', kCellBarrier, kCellBarrier}, {'1', kCellBarrier, kCellBarrier},
        {'8', kCellBarrier, kCellBarrier}, {'F', kCellFlag, kCellFlag},
        {'9', kCellMine, kCellMine},       {'Z', kCellEmpty, kCellBarrier},
        {'I', kCellEmpty, kCellBarrier},   {'R', kCellEmpty, kCellBarrier},
        {'S', kCellEmpty, kCellEmpty},     {'x', kCellEmpty, kCellEmpty},
    };
    std::string cells = cells_with({});
    for (size_t k = 0; k < std::size(cases); ++k) {
        // Columns 2, 4, … keep an empty cell between cases.
        int column = 2 + 2 * static_cast<int>(k);
        cells[static_cast<size_t>(10 * kMapWidth + column)] = cases[k].code;
        cells[static_cast<size_t>(31 * kMapWidth + column)] = cases[k].code;
    }
    Arena a;
    a.writeMap(cells);
    a.run();
    for (size_t k = 0; k < std::size(cases); ++k) {
        int column = 2 + 2 * static_cast<int>(k);
        EXPECT_EQ(a.grid(10, column), cases[k].interior) << cases[k].code;
        EXPECT_EQ(a.grid(31, column), cases[k].border) << cases[k].code;
    }
}

TEST(ArenaSetup, StartAndSCellsAreBarriersOnlyWithTheNodeAtRandom) {
    enum class Node { Disabled, Positioned, Random };
    struct Case { Node node; int16_t want; };
    // Start cells and "S" cells turn into barriers only when the node is placed at random.
    const Case cases[] = {{Node::Disabled, kCellEmpty}, {Node::Positioned, kCellEmpty}, {Node::Random, kCellBarrier}};
    for (const Case& c : cases) {
        Arena a;
        a.b.ctx.settings.nodeDisabled = c.node == Node::Disabled;
        a.b.ctx.settings.positionNode = c.node == Node::Positioned;
        a.writeMap(cells_with({{5, 5, 'S'}, {6, 6, 'Z'}, {7, 7, 'K'}}));
        a.run(1);   // the "Z" cell takes the one unit; "K" (unit 3) is not in the battle
        EXPECT_EQ(a.grid(5, 5), c.want);
        EXPECT_EQ(a.grid(7, 7), c.want);
        EXPECT_EQ(a.grid(6, 6), c.want);   // placed units are not written into the grid
        EXPECT_EQ(a.b.ctx.state.running, 1);
    }
}

TEST(ArenaSetup, RandomNodeLandsOnAFreeCellAndIsDrawnAroundIt) {
    // Every cell is "H" except four "0" cells in row 12, columns 10 to 13, and one "x" at (20,
    // 30); five seeds give different draws.
    std::string cells = cells_with({}, 'H');
    for (int column = 10; column < 14; ++column) cells[static_cast<size_t>(12 * kMapWidth + column)] = '0';
    cells[static_cast<size_t>(20 * kMapWidth + 30)] = 'x';
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        Arena a;
        a.b.ctx.random.setFixedSeed(seed);
        a.b.ctx.settings.nodeDisabled = false;
        a.writeMap(cells);
        a.run();
        const BattleState& st = a.b.ctx.state;
        char code = map_code(cells, st.nodeY, st.nodeX);
        EXPECT_TRUE(code == '0' || code == 'x') << st.nodeY << "," << st.nodeX;
        EXPECT_EQ(a.grid(st.nodeY, st.nodeX), kCellEmpty);
        ASSERT_EQ(a.fe.nodeTargets.size(), 1u);
        // The target covers three by three cells from one cell up and left of the node: with 13 by
        // 12 pixel cells, a node at x 11, y 12 gives (130, 132, 39, 36).
        EXPECT_EQ(a.fe.nodeTargets[0],
                  (std::array<int, 4>{(st.nodeX - 1) * 13, (st.nodeY - 1) * 12, 39, 36}));
    }
}

TEST(ArenaSetup, RandomNodeWithNoFreeCellGivesNoNodeInsteadOfSearchingForever) {
    Arena a;
    a.b.ctx.settings.nodeDisabled = false;
    a.writeMap(cells_with({}, 'H'));
    a.run();
    // With no free cell, the node stays at (0, 0), none is drawn, and the battle still runs.
    EXPECT_EQ(a.b.ctx.state.nodeX, 0);
    EXPECT_EQ(a.b.ctx.state.nodeY, 0);
    EXPECT_TRUE(a.fe.nodeTargets.empty());
    EXPECT_EQ(a.b.ctx.state.running, 1);
}

TEST(ArenaSetup, PositionedNodeOnABarrierStaysWalkable) {
    Arena a;
    a.b.ctx.settings.nodeDisabled = false;
    a.b.ctx.settings.positionNode = true;
    // The node is placed at column 22, row 15, on the first of two barriers.
    a.writeMap(cells_with({{15, 22, 'H'}, {15, 23, 'H'}}));
    a.run();
    EXPECT_EQ(a.b.ctx.state.nodeX, 22);
    EXPECT_EQ(a.b.ctx.state.nodeY, 15);
    // Only the node's own cell is cleared; its neighbour stays barrier.
    EXPECT_EQ(a.grid(15, 22), kCellEmpty);
    EXPECT_EQ(a.grid(15, 23), kCellBarrier);
    EXPECT_EQ(a.b.ctx.state.running, 1);
}

TEST(ArenaSetup, ZCellsTakeUnitsInStartOrder) {
    Arena a;
    a.writeMap(cells_with({{5, 5, 'Z'}, {5, 10, 'Z'}, {20, 3, 'Z'}}));
    // The 999 marks show which units were moved.
    a.b.ctx.units[1].x = a.b.ctx.units[2].x = 999;
    a.run(2);
    const BattleState& st = a.b.ctx.state;
    std::vector<int> order{st.startOrder[1], st.startOrder[2]};
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // Start cells are filled in file order: the first "Z" takes startOrder[1], the second
    // startOrder[2], and the third is left unused.
    EXPECT_EQ(a.cellOf(st.startOrder[1]), std::make_pair(5, 5));
    EXPECT_EQ(a.cellOf(st.startOrder[2]), std::make_pair(5, 10));
    EXPECT_EQ(a.b.ctx.units[st.startOrder[1]].x, 5 * 13);   // exactly the cell's corner
    EXPECT_EQ(a.b.ctx.units[st.startOrder[1]].y, 5 * 12);
    // The next start slot to fill is 3, one past the two units.
    EXPECT_EQ(st.nextStart, 3);
    for (int s = 1; s <= 2; ++s) {
        // Each placed unit gets a heading from 1 to 4.
        EXPECT_GE(a.b.ctx.units[s].heading, 1);
        EXPECT_LE(a.b.ctx.units[s].heading, 4);
    }
    // A spawn picture is painted once at each placed unit's cell corner, and nowhere else.
    EXPECT_EQ(std::count(a.fe.paints.begin(), a.fe.paints.end(), Paint{kPictureSpawn, 5 * 13, 5 * 12}), 1);
    EXPECT_EQ(std::count_if(a.fe.paints.begin(), a.fe.paints.end(),
                            [](const Paint& p) { return p.picture == kPictureSpawn; }),
              2);
}

TEST(ArenaSetup, NumberedCellsTakeTheirOwnUnit) {
    // Unit cells "R" .. "I" in reverse order along row 3, then a "Z" cell.
    std::string cells = cells_with({{6, 6, 'Z'}});
    for (int unit = 1; unit <= 10; ++unit)
        cells[static_cast<size_t>(3 * kMapWidth + 2 + 3 * (10 - unit))] = static_cast<char>('I' + unit - 1);
    for (int units : {10, 3}) {
        Arena a;
        for (int s = 1; s <= kMaxUnits; ++s) a.b.ctx.units[s].x = a.b.ctx.units[s].y = 500;
        a.writeMap(cells);
        a.run(units);
        for (int unit = 1; unit <= 10; ++unit) {
            if (unit <= units) {
                EXPECT_EQ(a.cellOf(unit), std::make_pair(3, 2 + 3 * (10 - unit))) << units << " " << unit;
            } else {
                // Units beyond the battle's count are never moved from the 500 mark.
                EXPECT_EQ(a.b.ctx.units[unit].x, 500) << units << " " << unit;
            }
        }
        // Every unit was placed on its own cell first, so the "Z" cell takes nobody.
        EXPECT_EQ(a.b.ctx.state.nextStart, units + 1) << units;
    }
}

TEST(ArenaSetup, UnitPlacedTwiceLeavesAnotherUnplaced) {
    // "I" first, then two "Z" cells, two units: the first "Z" places
    // startOrder(2); when that is unit 1, unit 1 moves there and unit 2 keeps
    // its old place.
    bool sawDouble = false, sawSingle = false;
    // Seeds are tried until both outcomes of the random start order have been seen, up to 40 of
    // them.
    for (uint64_t seed = 1; seed <= 40 && !(sawDouble && sawSingle); ++seed) {
        Arena a;
        a.b.ctx.random.setFixedSeed(seed);
        a.b.ctx.units[2].x = 300;
        a.b.ctx.units[2].y = 200;
        // Unit 2's preset place and heading show whether it was left out.
        a.b.ctx.units[2].heading = kWest;
        a.writeMap(cells_with({{2, 2, 'I'}, {4, 4, 'Z'}, {6, 6, 'Z'}}));
        a.run(2);
        if (a.b.ctx.state.startOrder[2] == 1) {
            sawDouble = true;
            EXPECT_EQ(a.cellOf(1), std::make_pair(4, 4));
            EXPECT_EQ(a.b.ctx.units[2].x, 300);
            EXPECT_EQ(a.b.ctx.units[2].y, 200);
            EXPECT_EQ(a.b.ctx.units[2].heading, kWest);
        } else {
            sawSingle = true;
            EXPECT_EQ(a.cellOf(1), std::make_pair(2, 2));
            EXPECT_EQ(a.cellOf(2), std::make_pair(4, 4));
        }
        EXPECT_EQ(a.b.ctx.state.nextStart, 3);
    }
    EXPECT_TRUE(sawDouble);
    EXPECT_TRUE(sawSingle);
}

TEST(ArenaSetup, UnitsWithoutStartCellKeepTheirPosition) {
    Arena a;
    a.writeMap(cells_with({{8, 8, 'Z'}}));
    for (int s = 1; s <= 3; ++s) {
        a.b.ctx.units[s].x = static_cast<int16_t>(100 + s);
        a.b.ctx.units[s].y = static_cast<int16_t>(50 + s);
        a.b.ctx.units[s].heading = kSouth;
    }
    a.run(3);
    // The single "Z" cell takes whichever unit was drawn first.
    int placed = a.b.ctx.state.startOrder[1];
    EXPECT_EQ(a.cellOf(placed), std::make_pair(8, 8));
    for (int s = 1; s <= 3; ++s) {
        if (s == placed) continue;
        EXPECT_EQ(a.b.ctx.units[s].x, 100 + s);
        EXPECT_EQ(a.b.ctx.units[s].y, 50 + s);
        EXPECT_EQ(a.b.ctx.units[s].heading, kSouth);
    }
}

TEST(ArenaSetup, StartOrderIsAPermutationDrawnWithAYieldPerDraw) {
    Arena a;
    a.writeMap(cells_with({}));
    a.run(10);
    std::vector<int> order(a.b.ctx.state.startOrder.begin() + 1, a.b.ctx.state.startOrder.end());
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // At least one extra yield for each of the ten start-order draws, beyond the two passes over
    // the cells.
    EXPECT_GE(a.fe.yields, 2 * 1440 + 10);
}

TEST(ArenaSetup, MissingMapFallsBackToDefaultThenToEmptyArena) {
    Arena a;
    a.b.ctx.settings.mapFile = "absent.map";
    a.run();
    // The missing map's name is replaced by the default in the settings. With no default either,
    // the arena is the empty map with its edge barrier.
    EXPECT_EQ(a.b.ctx.settings.mapFile, "default.dat");
    EXPECT_EQ(a.b.ctx.state.running, 1);
    EXPECT_EQ(a.grid(0, 0), kCellBarrier);
    EXPECT_EQ(a.grid(5, 5), kCellEmpty);

    // Once the default file exists, it is loaded in place of the missing map.
    ASSERT_EQ(write_map_file(a.folder + "/default.dat", cells_with({{5, 5, 'H'}})), "");
    a.b.ctx.settings.mapFile = "absent.map";
    a.run();
    EXPECT_EQ(a.b.ctx.settings.mapFile, "default.dat");
    EXPECT_EQ(a.grid(5, 5), kCellBarrier);
    EXPECT_TRUE(a.fe.messages.empty());
}

TEST(ArenaSetup, CancelDuringTheFirstPassStopsAtOnce) {
    Arena a;
    a.writeMap(cells_with({}));
    a.fe.onYield = [&] {
        // The load is cancelled from inside the hundredth yield.
        if (a.fe.yields == 100) a.b.ctx.state.running = 0;
    };
    a.run();
    EXPECT_EQ(a.b.ctx.state.running, 0);
    EXPECT_FALSE(a.fe.loadScreenVisible);
    // Nothing after the cancel yields, moves the progress, shows the load screen or leaves a
    // message.
    EXPECT_EQ(a.fe.progress, 100);
    EXPECT_EQ(a.fe.yields, 100);
    // Cells are counted from 1 in row-major order: cell 91 is row 2, column 0, and cell 136 is row
    // 3, column 0.
    EXPECT_EQ(a.grid(2, 0), kCellBarrier);   // cell 91 was laid out
    EXPECT_EQ(a.grid(3, 0), kCellEmpty);     // cell 136 was not
    EXPECT_TRUE(a.fe.messages.empty());
}

TEST(ArenaSetup, DrawsBarriersWithShadowBorderFlagAndMine) {
    Arena a;
    a.writeMap(cells_with({{10, 10, 'H'}, {0, 7, 'F'}, {12, 3, '9'}}));
    a.run();
    // The value returned by loadMapPictures becomes the state's transparent colour.
    EXPECT_EQ(a.b.ctx.state.transparentColor, 0x123456u);
    const auto& p = a.fe.paints;
    // For the barrier at pixel (130, 120), the shadow is painted one pixel lower right, followed
    // by three paints of picture 5 stepping back up-left one pixel each.
    auto at = std::find(p.begin(), p.end(), Paint{kPictureShadow, 131, 121});
    ASSERT_NE(at, p.end());
    ASSERT_GE(p.end() - at, 4);
    EXPECT_EQ(at[1], (Paint{5, 130, 120}));
    EXPECT_EQ(at[2], (Paint{5, 129, 119}));
    EXPECT_EQ(at[3], (Paint{5, 128, 118}));
    auto border = std::find(p.begin(), p.end(), Paint{kPictureBorder, 7 * 13, 0});
    auto flag = std::find(p.begin(), p.end(), Paint{kPictureFlag, 7 * 13, 0});
    EXPECT_LT(border, flag);   // the border is drawn first, the flag over it
    EXPECT_NE(flag, p.end());
    EXPECT_NE(std::find(p.begin(), p.end(), Paint{kPictureMine, 3 * 13, 12 * 12}), p.end());
    EXPECT_EQ(std::count_if(p.begin(), p.end(), [](const Paint& q) { return q.picture == kPictureBorder; }),
              2 * 45 + 2 * 30);   // one per border cell, the flag's included
}

TEST(ArenaSetup, BackgroundPictureOfTheWindowSize) {
    Arena a;
    // Each row of bfield.dat holds a title, then the small, medium and large picture files.
    test::write_file(a.folder + "/bfield.dat",
                    "Blue Coblestone          sml_1.bmp      med_1.bmp      lrg_1.bmp\r\n"
                    "Moon                     moon_s.bmp     moon_m.bmp     moon_l.bmp\r\n");
    test::write_file(a.folder + "/moon_l.bmp", "x");
    a.writeMap(cells_with({}));
    a.b.ctx.settings.backgroundTitle = "MOON";
    // Window size 3 selects the large file, and the title "MOON" finds the row "Moon".
    a.b.ctx.state.windowSize = 3;
    a.run();
    EXPECT_EQ(a.fe.background, a.folder + "/moon_l.bmp");

    // An empty title falls back to the first row, and that row's title is written back into the
    // settings.
    a.b.ctx.settings.backgroundTitle = "";
    a.b.ctx.state.windowSize = 1;
    a.run();
    EXPECT_EQ(a.b.ctx.settings.backgroundTitle, "Blue Coblestone");
    EXPECT_EQ(a.fe.background, a.folder + "/sml_1.bmp");
}

}  // namespace
}  // namespace mandibax
