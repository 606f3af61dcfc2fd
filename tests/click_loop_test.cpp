/*
 * Exercises the per-click engine and the battle start: shield heat and shutdown, the out-of-fuel
 * report, the checks that end a battle after a click, the click label, and the start sequence that
 * loads programs from the battle list into unit slots and places them by the start table. Most
 * tests build a TestBattle, fill slots with useSlots, set state.running to 1 and call run_click or
 * shield_heat directly; start_battle tests instead write real program files and let the sequence
 * run whole battles. A front end that cancels shows how a yield during the click loop stops a run
 * of several battles.
 */
#include <gtest/gtest.h>

#include <array>

#include "editor/program_file.h"
#include "engine/click_loop.h"
#include "mechanics/arena_cells.h"
#include "engine/start_sequence.h"
#include "base/text_format.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

using test::TestBattle;

// Runs clicks until `slot` is shut down; returns the click it happened in.
int clicks_until_shutdown(BattleContext& ctx, int slot, int limit) {
    // A false return alone is not enough, since the cooling clicks after a shutdown also return
    // false; also requiring cooldown to equal kOverheatShutdownClicks picks out the shutdown click
    // itself. Returns -1 if no shutdown comes within limit clicks.
    for (int click = 1; click <= limit; ++click) {
        bool ran = shield_heat(ctx, slot);
        if (!ran && ctx.units[slot].cooldown == kOverheatShutdownClicks) return click;
    }
    return -1;
}

// Heat rises by one a click with the shield up, so with a limit of 30 the thirtieth click shuts
// down: heat 30, cooldown 10, shield dropped. Clicks 31 to 39 still return false, and click 40
// runs again with heat down to 20.
TEST(ShieldHeat, ShieldUpShutsDownInThirtiethClickAndRunsAgainTenClicksLater) {
    TestBattle b;
    b.useSlots(2);
    Unit& u = b.ctx.units[1];
    u.shield = 1;
    ASSERT_EQ(b.ctx.settings.overheatLimit, 30);
    for (int click = 1; click <= 29; ++click) ASSERT_TRUE(shield_heat(b.ctx, 1)) << click;
    EXPECT_FALSE(shield_heat(b.ctx, 1));
    EXPECT_EQ(u.heat, 30);
    EXPECT_EQ(u.cooldown, 10);
    EXPECT_EQ(u.shield, 0);
    EXPECT_NE(b.ctx.state.summary.find("AI #01 overheats power plant and shuts down to cool off.\r\n"),
              std::string::npos);
    for (int click = 31; click <= 39; ++click) EXPECT_FALSE(shield_heat(b.ctx, 1)) << click;
    EXPECT_TRUE(shield_heat(b.ctx, 1));
    EXPECT_EQ(u.heat, 20);
    EXPECT_EQ(u.cooldown, 0);
}

// With cloaked set to -1, heat rises by two a click, so the limit of 30 is reached at click 15
// instead of 30.
TEST(ShieldHeat, CloakedUnitHeatsTwiceAsFast) {
    TestBattle b;
    b.useSlots(2);
    b.ctx.units[1].shield = 1;
    b.ctx.units[1].cloaked = -1;
    EXPECT_EQ(clicks_until_shutdown(b.ctx, 1, 100), 15);
}

// While overheat is disabled, every click returns true and the unit's starting heat of 7 stays as
// it is.
TEST(ShieldHeat, DisabledOverheatNeverChangesHeat) {
    TestBattle b;
    b.useSlots(2);
    b.ctx.settings.shieldOverheatDisabled = true;
    b.ctx.units[1].shield = 1;
    b.ctx.units[1].heat = 7;
    for (int click = 0; click < 200; ++click) ASSERT_TRUE(shield_heat(b.ctx, 1));
    EXPECT_EQ(b.ctx.units[1].heat, 7);
}

// With a fuel cost of 1 and only 1 unit of fuel, nothing is charged in clicks 1 to 9; the tenth
// click takes the last unit and logs the report under its own click number. Slot 2 is charged in
// the same click, ending at 2499.
TEST(ClickLoop, TenClickChargeReportsOutOfFuelInTheSameClick) {
    TestBattle b;
    b.useSlots(2);
    b.ctx.settings.fuelCost[2] = 1;
    b.ctx.units[1].fuel = 1;
    b.ctx.state.running = 1;
    for (int click = 1; click <= 9; ++click) run_click(b.ctx);
    EXPECT_EQ(b.ctx.units[1].fuel, 1);
    EXPECT_EQ(b.ctx.state.summary.find("runs out of fuel"), std::string::npos);
    run_click(b.ctx);
    EXPECT_EQ(b.ctx.units[1].fuel, 0);
    EXPECT_EQ(b.ctx.units[1].outOfFuelNoted, 1);
    EXPECT_EQ(b.ctx.units[2].fuel, 2499);
    EXPECT_NE(b.ctx.state.summary.find(
                  "Click:  10     AI #01 runs out of fuel and sputters to a stop awaiting possible doom!\r\n"),
              std::string::npos);
    // Reported once only.
    for (int click = 11; click <= 30; ++click) run_click(b.ctx);
    // The first and last positions of the text are equal only when it occurs exactly once.
    EXPECT_EQ(b.ctx.state.summary.find("runs out of fuel"),
              b.ctx.state.summary.rfind("runs out of fuel"));
}

// One end-condition case: how many slots to fill, which slot to mark dead, whether slots 1 and 2
// share a team code, and whether running must be 0 after one click.
struct EndCase {
    const char* name;
    int units;
    int deadSlot;           // 0 for none
    bool sameTeam;          // slots 1 and 2 share a code
    bool endsAfterOneClick;
};

class EndConditions : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndConditions, EndAfterFirstClickOrNot) {
    const EndCase& c = GetParam();
    TestBattle b;
    b.useSlots(c.units);
    if (c.deadSlot) b.ctx.units[c.deadSlot].dead = 1;
    if (c.sameTeam) b.ctx.units[2].iffCode = b.ctx.units[1].iffCode;
    b.ctx.state.running = 1;
    run_click(b.ctx);
    EXPECT_EQ(b.ctx.state.running == 0, c.endsAfterOneClick);
}

// One unit alone ends at once; two enemies fight on. With slot 3 dead, the battle ends only when
// the two living units share a code, so a dead unit does not count as an opposing team.
INSTANTIATE_TEST_SUITE_P(
    Cases, EndConditions,
    ::testing::Values(EndCase{"OneUnit", 1, 0, false, true},
                      EndCase{"TwoEnemies", 2, 0, false, false},
                      EndCase{"TwoFriendsLeftOfThree", 3, 3, true, true},
                      EndCase{"ThreeUnitsOneDead", 3, 3, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Giving slot 1 this code ends the battle after one click, so it is read as the same team as slot
// 2's default code.
TEST(ClickLoop, FriendOfDefaultCodeCountsAsOneTeam) {
    TestBattle b;
    b.useSlots(2);
    b.ctx.units[1].iffCode = "41092";
    b.ctx.state.running = 1;
    run_click(b.ctx);
    EXPECT_EQ(b.ctx.state.running, 0);
}

// The click limit of 50 stops the battle only when tournamentSettings is nonzero; otherwise the
// battle runs until the test's own cap of 200 clicks.
TEST(ClickLoop, ClickLimitOnlyWithTournamentSettings) {
    for (int settingsInForce : {1, 0}) {
        TestBattle b;
        b.useSlots(2);
        b.ctx.settings.clickLimit = 50;
        b.ctx.state.tournamentSettings = static_cast<int16_t>(settingsInForce);
        b.ctx.state.running = 1;
        int clicks = 0;
        while (b.ctx.state.running == 1 && clicks < 200) {
            run_click(b.ctx);
            ++clicks;
        }
        EXPECT_EQ(clicks, settingsInForce ? 50 : 200) << settingsInForce;
    }
}

// Idle units never move, so with endIfNotRoaming set, click 100 logs the no-movement line and
// drains both units' fuel, and the battle stops with the click count at 101.
TEST(ClickLoop, RoamingEndAfterClick101WhenNobodyMoves) {
    TestBattle b;
    b.useSlots(2);
    b.ctx.settings.endIfNotRoaming = true;
    b.ctx.state.running = 1;
    while (b.ctx.state.running == 1 && b.ctx.state.clicks < 500) run_click(b.ctx);
    EXPECT_EQ(b.ctx.state.clicks, 101);
    EXPECT_EQ(b.ctx.units[1].fuel, 0);
    EXPECT_EQ(b.ctx.units[2].fuel, 0);
    EXPECT_NE(b.ctx.state.summary.find(
                  "Click:  100    No movement detected, fuel levels depleted to end battle.\r\n"),
              std::string::npos);
}

// The number is padded with blanks to six characters and cut to six, so 1234567 shows as 123456.
TEST(ClickLoop, ClickLabelFormat) {
    EXPECT_EQ(click_label_text(0), "Click:  0     ");
    EXPECT_EQ(click_label_text(12), "Click:  12    ");
    EXPECT_EQ(click_label_text(1234567), "Click:  123456");
}

// A front end that presses "&Cancel battle" at the first yield of the click
// loop (the arena setup yields before it, where cancel means something else).
class CancellingFrontEnd : public HeadlessFrontEnd {
public:
    // Must be set before the first yield, since yield reads it.
    BattleContext* ctx = nullptr;
    bool pressed = false;
    void yield() override {
        ++yields;
        // The pressed flag makes cancel_battle run only once, however many times the loop yields
        // afterwards.
        if (!pressed && ctx->state.clicks >= 1) {
            pressed = true;
            cancel_battle(*ctx);
        }
    }
};

// Two program files with nothing to run, in a fresh folder; their paths.
std::array<std::string, 2> two_idle_programs() {
    // Each file holds only a comment line, so the units do nothing. EXPECT is used rather than
    // ASSERT because gtest's ASSERT macros only work in functions that return void.
    std::string folder = test::make_temp_folder();
    std::array<std::string, 2> paths = {folder + "/a.ai", folder + "/b.ai"};
    std::string error;
    for (const std::string& p : paths) EXPECT_TRUE(write_program_file(p, "; idle", error)) << error;
    return paths;
}

// Three battles are asked for, but the cancel in click 1 of the first one ends the whole run:
// battleNumber stays 1 and clicks stays 1.
TEST(StartSequence, CancelInMultipleBattleRunEndsAfterCurrentBattle) {
    TestBattle b;
    CancellingFrontEnd fe;
    fe.ctx = &b.ctx;
    b.ctx.frontEnd = &fe;
    b.ctx.settings.battleCount = 3;
    std::array<std::string, 2> programs = two_idle_programs();
    b.ctx.state.battleList[0] = programs[0];
    b.ctx.state.battleList[1] = programs[1];
    start_battle(b.ctx);
    EXPECT_EQ(b.ctx.state.battleNumber, 1);
    EXPECT_EQ(b.ctx.state.clicks, 1);
    EXPECT_NE(b.ctx.state.summary.find("Click:  1      Battle Terminated by User!"), std::string::npos);
    EXPECT_EQ(b.ctx.state.running, 0);
}

TEST(StartSequence, ThreeBattlesRunInOrder) {
    TestBattle b;
    b.ctx.settings.battleCount = 3;
    b.ctx.settings.clickLimit = 5;
    std::array<std::string, 2> programs = two_idle_programs();
    b.ctx.state.battleList[0] = programs[0];
    b.ctx.state.battleList[1] = programs[1];
    start_battle(b.ctx);
    EXPECT_EQ(b.ctx.state.battleNumber, 3);
    // Each search starts one past the previous hit, so three separate hits prove that three
    // battles wrote their play by play.
    size_t first = b.ctx.state.summary.find("Battle play by play:");
    ASSERT_NE(first, std::string::npos);
    size_t second = b.ctx.state.summary.find("Battle play by play:", first + 1);
    ASSERT_NE(second, std::string::npos);
    EXPECT_NE(b.ctx.state.summary.find("Battle play by play:", second + 1), std::string::npos);
}

// which picks the field to zero: startAmmo, then maxDamage, then startFuel. Any one of them at 0
// keeps start_battle from starting a battle or loading the listed program into slot 1.
TEST(StartSequence, ZeroStartValueStartsNothing) {
    for (int which = 0; which < 3; ++which) {
        TestBattle b;
        b.ctx.state.battleList[0] = "a.ai";
        (which == 0 ? b.ctx.settings.startAmmo : which == 1 ? b.ctx.settings.maxDamage
                                                            : b.ctx.settings.startFuel) = 0;
        start_battle(b.ctx);
        EXPECT_EQ(b.ctx.state.battleNumber, 0) << which;
        EXPECT_TRUE(b.ctx.units[1].programPath.empty()) << which;
    }
}

// Even with no programs listed, one battle starts and ends after its first click.
TEST(StartSequence, EmptyBattleListEndsAfterFirstClick) {
    TestBattle b;
    start_battle(b.ctx);
    EXPECT_EQ(b.ctx.state.battleNumber, 1);
    EXPECT_EQ(b.ctx.state.clicks, 1);
}

// List entries 2 and 7 fill slots 1 and 2, while empty and all-blank entries are skipped. A slot
// left without a program is marked dead and given no fuel.
TEST(StartSequence, SlotsFillInListOrderSkippingBlanks) {
    TestBattle b;
    b.ctx.settings.clickLimit = 1;
    b.ctx.state.battleList[2] = "x.ai";
    b.ctx.state.battleList[6] = "  ";
    b.ctx.state.battleList[7] = "y.ai";
    start_battle(b.ctx);
    EXPECT_EQ(b.ctx.units[1].programPath, "x.ai");
    EXPECT_EQ(b.ctx.units[2].programPath, "y.ai");
    EXPECT_TRUE(b.ctx.units[3].programPath.empty());
    EXPECT_EQ(b.ctx.units[3].dead, 1);
    EXPECT_EQ(b.ctx.units[3].fuel, 0);
}

// Cells of the built-in start table: the same in all three window sizes.
TEST(StartTable, CellsInEveryWindowSize) {
    // Column and row for each of the ten start table entries, in entry order.
    const int cells[10][2] = {{4, 3},  {40, 27}, {4, 27},  {40, 3},  {22, 1},
                              {22, 30}, {1, 15},  {43, 16}, {18, 16}, {26, 15}};
    for (int size = 1; size <= 3; ++size) {
        TestBattle b;
        const WindowSizeRow& row = window_size_row(size);
        // The sprite size is made equal to the cell size of each window size row, so the same
        // cells are expected at every size.
        b.ctx.state.spriteWidth = b.ctx.state.cellWidth = row.spriteWidth;
        b.ctx.state.spriteHeight = b.ctx.state.cellHeight = row.spriteHeight;
        for (int k = 0; k < 10; ++k) {
            apply_start_position(b.ctx, 1, k);
            EXPECT_EQ(unit_column(b.ctx, 1), cells[k][0]) << "size " << size << " k " << k;
            EXPECT_EQ(unit_row(b.ctx, 1), cells[k][1]) << "size " << size << " k " << k;
            EXPECT_EQ(b.ctx.units[1].heading, kStartTable[k].heading);
        }
    }
}

// Row and column are the pixel position over the cell size rounded half to
// even, for every position a unit can stand on and off the arena.
TEST(UnitCell, RoundsHalfToEvenLikeTheQuotient) {
    // Both even and odd cell sizes are checked, and negative positions stand for units off the
    // arena. For example, 18 over 12 is 1.5 and rounds to 2, while 30 over 12 is 2.5 and also
    // rounds to 2.
    TestBattle b;
    for (int16_t size : {12, 13, 16, 24, 25}) {
        b.ctx.state.cellWidth = b.ctx.state.cellHeight = size;
        for (int p = -60; p <= 800; ++p) {
            b.ctx.units[1].x = b.ctx.units[1].y = static_cast<int16_t>(p);
            const int64_t expected = round_half_even(static_cast<double>(p) / size);
            ASSERT_EQ(unit_row(b.ctx, 1), expected) << p << " / " << size;
            ASSERT_EQ(unit_column(b.ctx, 1), expected) << p << " / " << size;
        }
    }
}

// The program in list entry 6 lands in slot 1 but takes start table entry 6, cell (1, 15), so the
// list position, not the slot, picks the start entry.
TEST(StartTable, EntrySixFacesEastInCellOneFifteen) {
    TestBattle b;
    b.ctx.settings.clickLimit = 1;
    b.ctx.state.battleList[6] = "a.ai";
    start_battle(b.ctx);
    EXPECT_EQ(unit_column(b.ctx, 1), 1);
    EXPECT_EQ(unit_row(b.ctx, 1), 15);
    EXPECT_EQ(b.ctx.units[1].heading, kEast);
}

}  // namespace
}  // namespace mandibax
