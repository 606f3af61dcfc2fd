/*
 * Tests how a unit moves, turns and is drawn, plus the per-click node and cloak bookkeeping,
 * against a TestBattle whose SpriteLogFrontEnd records draw calls and cues. The Movement fixture
 * fills three slots, applies built-in tuning and puts unit 1 at row 10, column 10 facing east as
 * the current unit. It also notes the summary log's length, so newLog shows only what a test adds.
 * A parameterised table covers one move into each kind of cell. The other tests cover repeated
 * moves, leaving the grid, step animation, turn sprites, mine-damage rounding and sprite choice.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/click_loop.h"
#include "mechanics/arena_cells.h"
#include "mechanics/movement.h"
#include "mechanics/unit_drawing.h"
#include "tests/builtin_settings_values.h"
#include "tests/sprite_log_front_end.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

using test::DrawCall;
using test::SpriteLogFrontEnd;
using test::TestBattle;

constexpr int kRow = 10, kCol = 10;
// Sprite number the front end receives when a laid mine is drawn.
constexpr int kMineSprite = 22;

class Movement : public ::testing::Test {
protected:
    Movement() {
        b.useSlots(3);
        b.ctx.frontEnd = &fe;
        test::set_built_in_tuning(b.ctx.settings);
        b.ctx.settings.markedUnit = 5;  // no marker flag unless a test asks for it
        place(1, kRow, kCol, kEast);
        b.ctx.state.currentUnit = 1;
        // newLog returns only what the summary gains after this point.
        logStart = b.ctx.state.summary.size();
    }

    // Sets the pixel position from the cell size and writes the slot into the grid, keeping both
    // in step, since the tests check both.
    void place(int slot, int row, int col, int heading) {
        Unit& u = b.ctx.units[slot];
        u.x = static_cast<int16_t>(col * b.ctx.state.cellWidth);
        u.y = static_cast<int16_t>(row * b.ctx.state.cellHeight);
        u.heading = static_cast<int16_t>(heading);
        b.ctx.state.grid[row][col] = static_cast<int16_t>(slot);
    }

    std::string newLog() const { return b.ctx.state.summary.substr(logStart); }
    Unit& unit() { return b.ctx.units[1]; }
    int16_t& cell(int row, int col) { return b.ctx.state.grid[row][col]; }

    TestBattle b;
    SpriteLogFrontEnd fe;
    size_t logStart = 0;
};

// The defaults describe a plain forward move into an empty cell: one fuel spent at burn rate 1 and
// nothing else changed.
struct MoveCase {
    const char* name;
    // Set-up of unit 1, standing in (kRow, kCol) facing east.
    bool forward = true;
    int16_t target = kCellEmpty;  // code of the cell it heads for
    int damage = 0, maxDamage = 10, ammo = 30, fuel = 2500, burnRate = 1;
    int16_t layingMines = 0;
    int gatherPoints = 0;
    // Expected.
    MoveOutcome outcome = MoveOutcome::Done;
    bool moves = true;
    int16_t leftBehind = kCellEmpty;  // code of the cell it started in
    int damageAfter = 0, burnAfter = 1, ammoAfter = 30, fuelAfter = 2499, scoreAfter = 0;
    int16_t bumped = 0;
    const char* event = "";
    int cue = 0;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class MoveTable : public Movement, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveTable, OutcomeOfOneMove) {
    const MoveCase& c = GetParam();
    Unit& u = unit();
    u.damage = static_cast<int16_t>(c.damage);
    u.ammo = static_cast<int16_t>(c.ammo);
    u.fuel = static_cast<int16_t>(c.fuel);
    u.burnRate = static_cast<int16_t>(c.burnRate);
    u.layingMines = c.layingMines;
    b.ctx.settings.maxDamage = c.maxDamage;
    // In these cases pointsSet[20] is what a granted flag adds to the score.
    b.ctx.settings.pointsSet[20] = static_cast<int16_t>(c.gatherPoints);
    int targetCol = c.forward ? kCol + 1 : kCol - 1;
    cell(kRow, targetCol) = c.target;
    // Preset so that an attempted move's reset of count shows.
    b.ctx.state.count = 50;

    EXPECT_EQ(move_command(b.ctx, c.forward), c.outcome);

    int col = c.moves ? targetCol : kCol;
    // Cells are 13 by 12 pixels in the default battle.
    EXPECT_EQ(u.x, col * 13);
    EXPECT_EQ(u.y, kRow * 12);
    EXPECT_EQ(cell(kRow, kCol), c.leftBehind);
    EXPECT_EQ(cell(kRow, targetCol), c.moves ? 1 : c.target);
    EXPECT_EQ(u.damage, c.damageAfter);
    EXPECT_EQ(u.burnRate, c.burnAfter);
    EXPECT_EQ(u.ammo, c.ammoAfter);
    EXPECT_EQ(u.fuel, c.fuelAfter);
    EXPECT_EQ(u.score, c.scoreAfter);
    EXPECT_EQ(u.bumped, c.bumped);
    // Every outcome except NoFuel spends the turn, so count returns to 0 and turnEnded is set;
    // lineRecognized is set in every case.
    bool tried = c.outcome != MoveOutcome::NoFuel;
    EXPECT_EQ(b.ctx.state.count, tried ? 0 : 50);
    EXPECT_EQ(b.ctx.state.turnEnded, tried ? 1 : 0);
    EXPECT_EQ(b.ctx.state.lineRecognized, 1);
    std::string event = c.event;
    EXPECT_EQ(newLog(), event.empty() ? "" : "Click:  0      AI #01" + event + "\r\n");
    EXPECT_EQ(fe.cues, c.cue ? std::vector<int>{c.cue} : std::vector<int>{});
}

// Worked numbers: a flag at damage 0 deals 5 and lifts burn rate from 1 to 6. A flag with damage
// resets it and adds 30 ammo, 350 fuel (2500 - 1 + 350 = 2849) and the 25 gather points. A mine
// deals 5, or 2 when maxDamage is 5, added to any existing damage. Laying with 2 ammo leaves a
// mine and costs both, while laying with 1 costs 1 and lays none; after a flag grant the 2 come
// from 60. A move needs only fuel above 0, so fuel 1 at burn rate 5 ends at -4.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveTable,
    ::testing::Values(
        MoveCase{.name = "EmptyCell"},
        MoveCase{.name = "FlagAtFullPowerOverloads", .target = kCellFlag, .damageAfter = 5,
                 .burnAfter = 6, .event = " takes flag at full power overloading system doing 5 damage!",
                 .cue = 3},
        MoveCase{.name = "FlagWithDamageResetsAndGrants", .target = kCellFlag, .damage = 3,
                 .gatherPoints = 25, .ammoAfter = 60, .fuelAfter = 2849, .scoreAfter = 25,
                 .event = " takes flag and resets damage to 0!", .cue = 3},
        MoveCase{.name = "MineWithMaxDamageFive", .target = kCellMine, .maxDamage = 5,
                 .damageAfter = 2, .burnAfter = 6, .event = " lands on a mine taking 2 damage!", .cue = 2},
        MoveCase{.name = "MineAddsToDamage", .target = kCellMine, .damage = 3, .damageAfter = 8,
                 .burnAfter = 6, .event = " lands on a mine taking 5 damage!", .cue = 2},
        MoveCase{.name = "BackingIntoMine", .forward = false, .target = kCellMine, .damageAfter = 5,
                 .burnAfter = 6, .event = " lands on a mine taking 5 damage!", .cue = 2},
        MoveCase{.name = "BarrierBlocks", .target = kCellBarrier, .moves = false, .leftBehind = 1,
                 .bumped = 1},
        MoveCase{.name = "UnitBlocks", .target = 2, .moves = false, .leftBehind = 1, .bumped = 1},
        MoveCase{.name = "UnknownCodeBlocks", .target = 15, .moves = false, .leftBehind = 1, .bumped = 1},
        MoveCase{.name = "LayingMineWithAmmoTwo", .ammo = 2, .layingMines = 1, .leftBehind = kCellMine,
                 .ammoAfter = 0},
        MoveCase{.name = "LayingWithAmmoOnePaysButLaysNone", .ammo = 1, .layingMines = 1, .ammoAfter = 0},
        MoveCase{.name = "LayingIntoFlagLeavesMineAndPaysAfterGrant", .target = kCellFlag, .damage = 3,
                 .layingMines = 1, .leftBehind = kCellMine, .ammoAfter = 58, .fuelAfter = 2849,
                 .event = " takes flag and resets damage to 0!", .cue = 3},
        MoveCase{.name = "BlockedWhileLayingCostsNoAmmo", .target = kCellBarrier, .layingMines = 1,
                 .moves = false, .leftBehind = 1, .bumped = 1},
        MoveCase{.name = "FuelOneBurnFive", .fuel = 1, .burnRate = 5, .burnAfter = 5, .fuelAfter = -4},
        MoveCase{.name = "NoFuelDoesNothing", .fuel = 0, .outcome = MoveOutcome::NoFuel, .moves = false,
                 .leftBehind = 1, .fuelAfter = 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Movement, SecondFlagAfterOverloadResetsAndGrants) {
    cell(kRow, kCol + 1) = kCellFlag;
    cell(kRow, kCol + 2) = kCellFlag;
    move_command(b.ctx, true);
    // The first flag finds damage 0 and overloads, which leaves damage 5 for the second flag to
    // reset. Fuel pays 1, then 6 at the raised burn rate, and then gains 350.
    EXPECT_EQ(unit().damage, 5);
    EXPECT_EQ(unit().burnRate, 6);
    EXPECT_EQ(unit().ammo, 30);
    move_command(b.ctx, true);
    EXPECT_EQ(unit().damage, 0);
    EXPECT_EQ(unit().ammo, 60);
    EXPECT_EQ(unit().fuel, 2500 - 1 - 6 + 350);
    EXPECT_EQ(newLog(),
              "Click:  0      AI #01 takes flag at full power overloading system doing 5 damage!\r\n"
              "Click:  0      AI #01 takes flag and resets damage to 0!\r\n");
}

TEST_F(Movement, MineLayingStopsWhenAmmoRunsOut) {
    unit().layingMines = 1;
    unit().ammo = 2;
    move_command(b.ctx, true);
    move_command(b.ctx, true);
    // Both ammo go on the first move's mine at the starting cell, and the second move lays
    // nothing.
    EXPECT_EQ(cell(kRow, kCol), kCellMine);
    EXPECT_EQ(cell(kRow, kCol + 1), kCellEmpty);
    EXPECT_EQ(cell(kRow, kCol + 2), 1);
    EXPECT_EQ(unit().ammo, 0);
    // The mine shows on the cell that was left, once.
    std::vector<int> painted = fe.painted();
    EXPECT_EQ(std::count(painted.begin(), painted.end(), kMineSprite), 1);
    // 130, 120 is cell (10, 10) at 13 by 12 pixels.
    EXPECT_NE(std::find(fe.calls.begin(), fe.calls.end(), DrawCall{'P', kMineSprite, 130, 120, 13, 12}),
              fe.calls.end());
}

TEST_F(Movement, BumpedStaysUntilTheNextMove) {
    cell(kRow, kCol + 1) = kCellBarrier;
    move_command(b.ctx, true);
    EXPECT_EQ(unit().bumped, 1);
    // Turning keeps the flag, and the next move that succeeds clears it.
    turn_command(b.ctx, 'R');
    EXPECT_EQ(unit().bumped, 1);
    move_command(b.ctx, true);  // now facing south, into an empty cell
    EXPECT_EQ(unit().bumped, 0);
    EXPECT_EQ(unit_row(b.ctx, 1), kRow + 1);
}

struct RoundingCase {
    int maxDamage;
    int minePercent;
    int damage;
};

TEST(MovementRounding, MineDamageRoundsHalvesToEven) {
    // Damage is maxDamage times damageSet[1], rounded half to even: 5 x 0.5 = 2.5 gives 2, 7 x 0.5
    // = 3.5 gives 4, 9 x 0.5 = 4.5 gives 4, and 10 x 0.25 = 2.5 gives 2.
    const RoundingCase cases[] = {{5, 50, 2}, {7, 50, 4}, {9, 50, 4}, {10, 35, 4}, {10, 25, 2}, {3, 10, 0}};
    for (const RoundingCase& c : cases) {
        TestBattle t;
        t.useSlots(1);
        t.ctx.state.currentUnit = 1;
        t.ctx.settings.maxDamage = c.maxDamage;
        t.ctx.settings.damageSet[1] = static_cast<float>(c.minePercent) / 100.0f;
        t.ctx.units[1].heading = kEast;
        t.ctx.state.grid[0][1] = kCellMine;
        move_command(t.ctx, true);
        EXPECT_EQ(t.ctx.units[1].damage, c.damage) << c.maxDamage << " x " << c.minePercent << " %";
    }
}

TEST_F(Movement, TargetOutsideTheGridFailsAfterTheCharge) {
    place(1, 0, 45, kNorth);
    // The fixture's starting cell is cleared so that only (0, 45) holds the unit.
    cell(kRow, kCol) = kCellEmpty;
    unit().layingMines = 1;
    b.ctx.state.count = 50;
    for (int heading : {kNorth, kEast}) {
        unit().heading = static_cast<int16_t>(heading);
        int16_t fuel = unit().fuel;
        // North from row 0 or east from column 45 leaves the grid. One fuel is charged and count
        // is reset, but there is no bump, no ammo is spent on a mine, and the grid and position
        // stay as they were.
        EXPECT_EQ(move_command(b.ctx, true), MoveOutcome::OffGrid) << heading;
        EXPECT_EQ(unit().fuel, fuel - 1);
        EXPECT_EQ(unit().bumped, 0);
        EXPECT_EQ(unit().ammo, 30);
        EXPECT_EQ(b.ctx.state.count, 0);
        EXPECT_EQ(unit_row(b.ctx, 1), 0);
        EXPECT_EQ(unit_column(b.ctx, 1), 45);
        EXPECT_EQ(cell(0, 45), 1);
    }
}

struct StepCase {
    const char* name;
    int heading;
    bool forward;
    int sprite;  // shield down, walk frame A
    int halfDx, halfDy, fullDx, fullDy;
};

// 800x600 half-steps: 8 + 9 across, 7 + 8 down.
TEST_F(Movement, HalfWayFrameWithFlagsThenExactlyOneCell) {
    // Backing moves against the heading, so backing while facing south steps up and backing while
    // facing west steps right.
    const StepCase cases[] = {{"north", kNorth, true, 28, 0, -7, 0, -15},
                              {"east", kEast, true, 29, 8, 0, 17, 0},
                              {"south backing", kSouth, false, 30, 0, -7, 0, -15},
                              {"west backing", kWest, false, 2, 8, 0, 17, 0}};
    for (const StepCase& c : cases) {
        TestBattle t;
        SpriteLogFrontEnd log;
        t.useSlots(1);
        t.ctx.frontEnd = &log;
        BattleState& st = t.ctx.state;
        st.cellWidth = st.spriteWidth = 17;
        st.cellHeight = st.spriteHeight = 15;
        st.stepX1 = 8, st.stepX2 = 9, st.stepY1 = 7, st.stepY2 = 8;
        st.currentUnit = 1;
        t.ctx.settings.markedUnit = 1;
        Unit& u = t.ctx.units[1];
        u.x = 170, u.y = 150;
        u.heading = static_cast<int16_t>(c.heading);
        u.queen = -1;
        u.walkFrame = 1;
        st.grid[10][10] = 1;
        move_command(t.ctx, c.forward);
        int hx = 170 + c.halfDx, hy = 150 + c.halfDy;
        // Expected calls: a 'D' call at the old cell, the body painted at the half-way point, then
        // the marker and queen flags, then a 'D' call there. The unit ends exactly one cell away,
        // and walkFrame stays 1.
        std::vector<DrawCall> expected = {{'D', 0, 170, 150, 17, 15},
                                          {'P', c.sprite, hx, hy, 17, 15},
                                          {'P', kMarkerFlagSprite, hx, hy, 17, 15},
                                          {'P', kQueenFlagSprite, hx, hy, 17, 15},
                                          {'D', 0, hx, hy, 17, 15}};
        EXPECT_EQ(log.calls, expected) << c.name;
        EXPECT_EQ(u.x, 170 + c.fullDx) << c.name;
        EXPECT_EQ(u.y, 150 + c.fullDy) << c.name;
        EXPECT_EQ(u.walkFrame, 1) << c.name;
    }
}

struct TurnCase {
    int heading;
    char dir;
    int sprite;
    int after;
};

TEST_F(Movement, TurnShowsTheDiagonalBetweenHeadings) {
    // A turn shows the diagonal sprite between the two headings, the same one whichever way the
    // turn runs: north to east and east to north both give 94.
    const TurnCase cases[] = {{kNorth, 'R', 94, kEast}, {kEast, 'R', 95, kSouth}, {kSouth, 'R', 96, kWest},
                              {kWest, 'R', 97, kNorth}, {kNorth, 'L', 97, kWest}, {kEast, 'L', 94, kNorth},
                              {kSouth, 'L', 95, kEast}, {kWest, 'L', 96, kSouth}};
    for (const TurnCase& c : cases) {
        fe.calls.clear();
        unit().heading = static_cast<int16_t>(c.heading);
        EXPECT_TRUE(turn_command(b.ctx, c.dir));
        EXPECT_EQ(unit().heading, c.after) << c.heading << c.dir;
        EXPECT_EQ(fe.painted(), std::vector<int>{c.sprite}) << c.heading << c.dir;
        // The last call is a 'D' call at the unit's own cell, 130, 120.
        EXPECT_EQ(fe.calls.back(), (DrawCall{'D', 0, 130, 120, 13, 12}));
    }
}

TEST_F(Movement, TwoRightTurnsFromWestFaceEastWithoutRoaming) {
    unit().heading = kWest;
    unit().burnRate = 3;
    b.ctx.state.count = 40;
    turn_command(b.ctx, 'R');
    turn_command(b.ctx, 'R');
    EXPECT_EQ(unit().heading, kEast);
    // Each turn spends the burn rate, so 2500 - 3 - 3 = 2494, and turning leaves count and the
    // grid alone.
    EXPECT_EQ(unit().fuel, 2494);
    EXPECT_EQ(b.ctx.state.count, 40);
    EXPECT_EQ(cell(kRow, kCol), 1);
}

TEST_F(Movement, TurnWithoutFuelUsesTheTurnOnly) {
    unit().fuel = 0;
    EXPECT_FALSE(turn_command(b.ctx, 'L'));
    EXPECT_EQ(unit().heading, kEast);
    EXPECT_EQ(unit().fuel, 0);
    // Without fuel the turn still ends, but heading, fuel and screen stay as they were and
    // turn_command returns false.
    EXPECT_EQ(b.ctx.state.turnEnded, 1);
    EXPECT_EQ(b.ctx.state.redrawRequest, 0);
    EXPECT_TRUE(fe.calls.empty());
}

TEST_F(Movement, NodeBonusEveryClickLoggedOnEntryOnly) {
    b.ctx.state.nodeX = kCol;
    b.ctx.state.nodeY = kRow;
    // Three clicks on the node give 10 score, 1 fuel and 1 ammo each, but onNode lets only the
    // first click log an entry.
    for (int click = 0; click < 3; ++click) node_upkeep(b.ctx);
    EXPECT_EQ(unit().score, 30);
    EXPECT_EQ(unit().fuel, 2503);
    EXPECT_EQ(unit().ammo, 33);
    EXPECT_EQ(unit().onNode, 1);
    EXPECT_EQ(newLog(), "Click:  0      AI #01 moves into the strategy node! \r\n");

    cell(kRow, kCol + 1) = kCellEmpty;
    // Stepping off clears onNode and scores nothing, and backing onto the node scores again.
    move_command(b.ctx, true);
    node_upkeep(b.ctx);
    EXPECT_EQ(unit().onNode, 0);
    EXPECT_EQ(unit().score, 30);
    move_command(b.ctx, false);
    node_upkeep(b.ctx);
    EXPECT_EQ(unit().score, 40);
    // Coming back is a new entry.
    EXPECT_EQ(newLog(), "Click:  0      AI #01 moves into the strategy node! \r\n"
                        "Click:  0      AI #01 moves into the strategy node! \r\n");
}

TEST_F(Movement, CloakDropsTheClickAfterAmmoWentBelowZero) {
    Unit& u = unit();
    u.cloaked = -1;
    u.ammo = 3;
    u.fuel = 100;
    // Each click while cloaked costs 2 ammo and 10 fuel, and ammo may go below zero once.
    cloak_upkeep(b.ctx);
    EXPECT_EQ(u.ammo, 1);
    EXPECT_EQ(u.fuel, 90);
    cloak_upkeep(b.ctx);
    EXPECT_EQ(u.ammo, -1);
    EXPECT_EQ(u.fuel, 80);
    EXPECT_EQ(u.cloaked, -1);
    // With ammo already below zero, the click drops the cloak, sets ammo to 0 and charges no fuel.
    cloak_upkeep(b.ctx);
    EXPECT_EQ(u.ammo, 0);
    EXPECT_EQ(u.fuel, 80);
    EXPECT_EQ(u.cloaked, 0);
}

struct SpriteCase {
    int16_t shield, walkFrame, heading;
    int sprite;
};

TEST(UnitDrawing, SpriteByShieldWalkFrameAndHeading) {
    // Each sprite is picked from shield, walk frame and heading, and a heading of 0 gives sprite
    // 0.
    const SpriteCase cases[] = {{0, 1, kNorth, 28}, {0, 1, kWest, 2},   {0, 0, kNorth, 3},
                                {0, 0, kSouth, 27}, {1, 1, kEast, 42},  {1, 0, kWest, 54},
                                {1, 0, kNorth, 51}, {0, 0, 0, 0}};
    for (const SpriteCase& c : cases) {
        Unit u;
        u.shield = c.shield;
        u.walkFrame = c.walkFrame;
        u.heading = c.heading;
        EXPECT_EQ(unit_sprite(u), c.sprite) << c.shield << c.walkFrame << c.heading;
    }
}

TEST_F(Movement, RedrawFlipsTheWalkFrameAndDrawsMarkerBeforeQueenFlag) {
    b.ctx.settings.markedUnit = 1;
    unit().queen = -1;
    unit().walkFrame = 1;
    // draw_unit makes a 'D' call at the cell, then paints sprite 29, the body the step test shows
    // for walkFrame 1 facing east, then the marker and queen flags, and it leaves walkFrame at 0.
    draw_unit(b.ctx, 1);
    EXPECT_EQ(unit().walkFrame, 0);
    std::vector<DrawCall> expected = {{'D', 0, 130, 120, 13, 12},
                                      {'P', 29, 130, 120, 13, 12},
                                      {'P', kMarkerFlagSprite, 130, 120, 13, 12},
                                      {'P', kQueenFlagSprite, 130, 120, 13, 12}};
    EXPECT_EQ(fe.calls, expected);
    place(2, 5, 5, kNorth);
    fe.calls.clear();
    draw_unit(b.ctx, 2);  // neither marked nor queen
    // Unit 2 gets only its body sprite.
    EXPECT_EQ(fe.painted().size(), 1u);
}

}  // namespace
}  // namespace mandibax
