/*
 * Tests how a unit's program lines read and write variables: the assign, math and cmath commands,
 * ~v unit variables, ~h team variables shared through the team table, # system values and the
 * nearest-unit searches. The Variables fixture runs a command the way the interpreter would before
 * dispatch: it sets currentUnit and currentLine and clears lineRecognized. compute then stores the
 * assign line that a math command leaves in currentLine. Nearest widens the battle to six slots
 * placed at known pixel positions.
 */
#include <gtest/gtest.h>

#include "interpreter/line_failure.h"
#include "interpreter/variables.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

using test::TestBattle;

class Variables : public ::testing::Test {
protected:
    void SetUp() override {
        b.useSlots(4);
        // Commands and lookups read currentUnit, so it gets a default here; run and lookup
        // overwrite it on each call.
        ctx().state.currentUnit = 1;
    }
    BattleContext& ctx() { return b.ctx; }
    Unit& unit(int s) { return b.ctx.units[s]; }

    void run(int slot, const std::string& line, void (*command)(BattleContext&)) {
        ctx().state.currentUnit = static_cast<int16_t>(slot);
        ctx().state.currentLine = line;
        // lineRecognized is cleared so that a test can tell whether this command set it.
        ctx().state.lineRecognized = 0;
        command(ctx());
    }
    // Runs a "math" or "cmath" line and the "assign" line it leaves behind.
    void compute(int slot, const std::string& line, void (*command)(BattleContext&)) {
        run(slot, line, command);
        // math and cmath store nothing themselves; they rewrite currentLine into an assign line,
        // and the assertion returns from this helper before do_assign can store anything else.
        ASSERT_EQ(ctx().state.currentLine.rfind("assign ", 0), 0u) << line;
        do_assign(ctx());
    }
    std::string lookup(int slot, const std::string& word) {
        ctx().state.currentUnit = static_cast<int16_t>(slot);
        // If lookup_variable reported a match without setting the value, "unchanged" would come
        // back instead of an empty string.
        std::string value = "unchanged";
        if (!lookup_variable(ctx(), word, value)) return "<none>";
        return value;
    }
    void joinTeam(int slot, const std::string& code, int row) {
        // A team needs both the unit's code and a table row holding that code in column 1.
        unit(slot).iffCode = code;
        ctx().state.teamTable[row][1] = code;
    }

    TestBattle b;
};

TEST_F(Variables, AssignStoresTheRestOfTheLineUnderEverySuffix) {
    struct Case {
        const char* target;
        int index;
    };
    // Suffixes 1 to 9 map to 1 to 9, 0 maps to 10, and a to z map to 11 to 36, so vz lands in
    // vars[36].
    const Case cases[] = {{"v1", 1}, {"v9", 9}, {"v0", 10}, {"va", 11}, {"vz", 36}};
    for (const Case& c : cases) {
        // Everything after the target word is stored verbatim, keeping the inner double blank and
        // the trailing blank.
        run(1, std::string("assign ") + c.target + " big  red dog ", do_assign);
        EXPECT_EQ(unit(1).vars[c.index], "big  red dog ") << c.target;
        EXPECT_EQ(lookup(1, std::string("~") + c.target), "big  red dog ") << c.target;
        EXPECT_EQ(ctx().state.lineRecognized, 1);
    }
    // ~VZ finds the same value, so variable names compare without case.
    EXPECT_EQ(lookup(1, "~VZ"), "big  red dog ");
    EXPECT_EQ(lookup(2, "~v1"), "") << "unit variables belong to one unit";
}

TEST_F(Variables, AssignToAnUnknownTargetStoresNothingButIsRecognised) {
    const auto before = unit(1).vars;
    // An unknown prefix, a bad suffix, a missing target and a missing suffix are each recognised,
    // yet none of them changes vars.
    for (const char* line : {"assign x1 5", "assign v! 5", "assign", "assign v"}) {
        run(1, line, do_assign);
        EXPECT_EQ(ctx().state.lineRecognized, 1) << line;
    }
    EXPECT_EQ(unit(1).vars, before);
}

TEST_F(Variables, WordsThatNameNoVariableStay) {
    // Each word fails for its own reason: no suffix, a two-character suffix, a wrong prefix, a bad
    // suffix character, a bare marker, trailing text, a damset index of 0, 23 or one with a
    // leading zero, or no marker at all.
    for (const char* word : {"~v", "~v12", "~x1", "~v!", "~", "#", "#nothing", "#cur_fuelx",
                             "#damset0", "#damset23", "#damset01", "hello", "v1"})
        EXPECT_EQ(lookup(1, word), "<none>") << word;
}

TEST_F(Variables, EmptyValueKeepsTheWordPositionsOfAMathLine) {
    // Line preparation joins the words again with single blanks, so the empty
    // value of ~v5 leaves two blanks and "+" stays word 5.
    std::string empty = lookup(1, "~v5");
    ASSERT_EQ(empty, "");
    // The line becomes "math v2 =  + 3"; the empty left operand reads 0, so 3 is stored.
    compute(1, "math v2 = " + empty + " + 3", do_math);
    EXPECT_EQ(unit(1).vars[2], "3");
}

TEST_F(Variables, TeamVariablesAreSharedByTheCodeAndAbsentWithoutARow) {
    joinTeam(1, "red", 1);
    unit(2).iffCode = "red";
    run(1, "assign h3 attack now", do_assign);
    EXPECT_EQ(lookup(2, "~h3"), "attack now");
    // h3 goes to column 4 of the code's row, one past the variable index, because column 1 holds
    // the code.
    EXPECT_EQ(ctx().state.teamTable[1][4], "attack now");

    // Unit 3 kept its default code: it writes no team value and its "~h"
    // words stay as written.
    const auto table = ctx().state.teamTable;
    run(3, "assign h3 mine", do_assign);
    EXPECT_EQ(ctx().state.teamTable, table);
    // Unit 3 has no row for its code, so ~h3 names nothing for it.
    EXPECT_EQ(lookup(3, "~h3"), "<none>");
}

TEST_F(Variables, TeamWritesGoToEveryRowOfTheCodeAndReadsTakeTheLast) {
    joinTeam(1, "red", 2);
    // Row 5 shares red with row 2, while row 7 belongs to another code.
    ctx().state.teamTable[5][1] = "red";
    ctx().state.teamTable[7][1] = "blue";
    run(1, "assign hz go", do_assign);
    EXPECT_EQ(ctx().state.teamTable[2][37], "go");
    EXPECT_EQ(ctx().state.teamTable[5][37], "go");
    EXPECT_EQ(ctx().state.teamTable[7][37], "");
    ctx().state.teamTable[2][37] = "first";
    // Row 2 was changed by hand, but the read still answers go because it takes the later red row,
    // 5.
    EXPECT_EQ(lookup(1, "~hz"), "go");
}

TEST_F(Variables, MathRunsStrictlyLeftToRightAndSkipsUnknownOperators) {
    struct Case {
        const char* line;
        const char* stored;
    };
    // Operators apply in order with no precedence, so 2 + 3 * 4 is (2 + 3) * 4 = 20. Results drop
    // the leading zero (.25, -.5), and when no operator is applied, even a lone 5 stores 0.
    const Case cases[] = {
        {"math v1 = 2 + 3 * 4", "20"},
        {"math v1 = 10 / 4", "2.5"},
        {"math v1 = 1 / 4", ".25"},
        {"math v1 = 0 - 0.5", "-.5"},
        {"math v1 = 2 x 3 + 4", "7"},   // the pair "x 3" is skipped
        {"math v1 = 3 +4", "0"},        // "+4" is no operator word: nothing applied
        {"math v1 = 5", "0"},
        {"math v1 = abc + 2", "2"},     // a word without a number reads 0
        {"math v1 = 5 +", "5"},         // a missing operand reads 0
        {"math v1 = 1 / 3", ".333333333333333"},
    };
    for (const Case& c : cases) {
        compute(1, c.line, do_math);
        EXPECT_EQ(ctx().state.currentLine, std::string("assign v1 ") + c.stored) << c.line;
        EXPECT_EQ(unit(1).vars[1], c.stored) << c.line;
    }
}

TEST_F(Variables, MathDivisionByZeroFailsTheLineAndAssignsNothing) {
    unit(1).vars[1] = "old";
    // The whole line fails before any assign line is formed, so vars[1] keeps "old" even though 4
    // + 1 succeeded.
    EXPECT_THROW(run(1, "math v1 = 4 + 1 / 0", do_math), LineFailure);
    EXPECT_EQ(unit(1).vars[1], "old");
}

TEST_F(Variables, CmathStoresTheResultWithALeadingZero) {
    struct Case {
        const char* line;
        const char* stored;
    };
    const Case cases[] = {
        {"cmath v1 = 1 / 4", "0.25"},   {"cmath v1 = 3 > 2", "-1"},
        {"cmath v1 = 7 mod -3", "1"},   {"cmath v1 = -7 \\ 2", "-3"},
        {"cmath v1 = 2 ^ 0.5", "1.4142135623731"},
        {"cmath vq =   (1 + 2) * 3  ", "9"},
    };
    for (const Case& c : cases) {
        compute(1, c.line, do_cmath);
        // Offset 10 skips "assign v1 " or "assign vq ", the ten characters before the value.
        EXPECT_EQ(ctx().state.currentLine.substr(10), c.stored) << c.line;
    }
    EXPECT_EQ(unit(1).vars[1], "1.4142135623731");
    EXPECT_EQ(unit(1).vars[variable_index('q')], "9");
}

TEST_F(Variables, CmathThatCannotEvaluateReportsAndLeavesTheTarget) {
    // Marking the unit and turning on its debug flag makes the failure note land in debugBuffer.
    ctx().settings.markedUnit = 1;
    unit(1).debugOn = 1;
    unit(1).vars[1] = "old";
    run(1, "cmath v1 = 5 / 0", do_cmath);
    // Division by zero is reported, not thrown, and currentLine stays the original, so no assign
    // follows.
    EXPECT_EQ(ctx().state.currentLine, "cmath v1 = 5 / 0");
    EXPECT_EQ(unit(1).vars[1], "old");
    EXPECT_NE(ctx().debugBuffer.find(">>> Unable to evaluate that expression: cmath v1 = 5 / 0\r\n"),
              std::string::npos)
        << ctx().debugBuffer;

    // Unlike 5 / 0 above, a mod by 0.2 throws LineFailure.
    EXPECT_THROW(run(1, "cmath v1 = 5 mod 0.2", do_cmath), LineFailure);
    EXPECT_EQ(unit(1).vars[1], "old");
}

TEST_F(Variables, SystemVariables) {
    Unit& u = unit(1);
    u.fuel = 2400;
    u.ammo = 17;
    u.damage = 3;
    u.heading = kWest;
    u.score = -12;
    u.randomValue = 4;
    u.burnRate = 2;
    u.shield = 1;
    u.heat = 9;
    u.cloaked = -1;
    ctx().state.nodeX = 22;
    ctx().state.nodeY = 15;
    ctx().state.aliveCount = 4;
    ctx().settings.startFuel = 2500;
    ctx().settings.startAmmo = 30;
    ctx().settings.maxDamage = 10;
    ctx().settings.overheatLimit = 30;
    ctx().settings.shieldOverheatDisabled = true;
    ctx().settings.nodeDisabled = false;
    ctx().settings.oneCommandPerClick = true;
    ctx().settings.bloodMode = true;
    ctx().settings.lastAliveBonus = false;
    ctx().settings.damageSet[1] = 5;
    ctx().settings.damageSet[2] = 0.9f;
    ctx().settings.damageSet[18] = 7;
    // #damset1 to #damset18 read damageSet at the same index, while #damset19 reads index 21 and
    // #damset22 reads index 24, so the 99 at index 19 never shows.
    ctx().settings.damageSet[19] = 99;
    ctx().settings.damageSet[21] = 0.25f;
    ctx().settings.damageSet[24] = 8;
    // Half-to-even positions: 5 / 2 is 2, 7 / 2 is 4.
    ctx().state.cellWidth = 2;
    ctx().state.cellHeight = 2;
    u.x = 5;
    u.y = 7;

    struct Case {
        const char* word;
        const char* value;
    };
    const Case cases[] = {
        {"#cur_fuel", "2400"},  {"#max_fuel", "2500"},   {"#cur_ammo", "17"},
        {"#set_ammo", "30"},    {"#cur_life", "3"},      {"#max_life", "10"},
        {"#cur_head", "4"},     {"#cur_score", "-12"},   {"#strat_x", "22"},
        {"#strat_y", "15"},     {"#random", "4"},        {"#burn", "2"},
        {"#damset1", "5"},      {"#damset2", ".9"},      {"#damset18", "7"},
        {"#damset19", ".25"},   {"#damset22", "8"},      {"#alive", "4"},
        {"#shield", "1"},       {"#heatlevel", "9"},     {"#overheatoff", "1"},
        {"#snodeoff", "0"},     {"#smartclickoff", "1"}, {"#bloodmodeon", "1"},
        {"#lastzibbiton", "0"}, {"#overheatset", "30"},  {"#cloakstatus", "1"},
        {"#x_pos", "2"},        {"#y_pos", "4"},         {"#inbound", "0"},
        {"#CUR_FUEL", "2400"},  {"#DamSet2", ".9"},      // names compare in lower case
    };
    for (const Case& c : cases) EXPECT_EQ(lookup(1, c.word), c.value) << c.word;
    u.cloaked = 0;
    // An uncloaked unit reads 0; the cloaked value -1 read as 1 above.
    EXPECT_EQ(lookup(1, "#cloakstatus"), "0");
}

TEST_F(Variables, ScanCodes) {
    struct Case {
        const char* scan;
        const char* value;
    };
    // Scan results map to codes 1 to 5, nothing maps to 0, and any other text such as self or an
    // empty scan passes through unchanged.
    const Case cases[] = {{"barrier", "1"}, {"enemy", "2"}, {"mine", "3"},  {"friend", "4"},
                          {"flag", "5"},    {"nothing", "0"}, {"self", "self"}, {"", ""}};
    for (const Case& c : cases) {
        unit(1).lastScan = c.scan;
        EXPECT_EQ(lookup(1, "#scan"), c.value) << c.scan;
    }
}

// Distances are measured in pixels, but positions are reported in cells: x divided by 13 and y
// divided by 12.
class Nearest : public Variables {
protected:
    void place(int slot, int x, int y) {
        unit(slot).x = static_cast<int16_t>(x);
        unit(slot).y = static_cast<int16_t>(y);
    }
    void SetUp() override {
        Variables::SetUp();
        b.useSlots(6);
        ctx().state.cellWidth = 13;
        ctx().state.cellHeight = 12;
        place(1, 130, 120);  // the searching unit, cell (10, 10)
        // The other units start at the origin, far from unit 1, so each test moves only the units
        // it needs.
        for (int s = 2; s <= 6; ++s) place(s, 0, 0);
        ctx().state.currentUnit = 1;
    }
};

TEST_F(Nearest, EnemySearchIgnoresCloakedDeadAndFriendlyUnits) {
    place(2, 143, 120);  // 13 px away, cloaked
    unit(2).cloaked = -1;
    place(3, 156, 120);  // 26 px away, friend
    unit(3).iffCode = unit(1).iffCode;
    place(4, 130, 144);  // 24 px away, dead
    unit(4).dead = 1;
    place(5, 130, 84);   // 36 px away: the nearest enemy
    unit(5).damage = 6;
    unit(5).heading = kSouth;
    place(6, 0, 0);
    struct Case {
        const char* word;
        const char* value;
    };
    // Unit 5 at (130, 84) is cell (10, 7); its kSouth heading reads 3 and its damage 6. Unit 6 at
    // the origin is farther away.
    const Case cases[] = {{"#enemy_d", "6"}, {"#enemy_h", "3"}, {"#enemy_x", "10"}, {"#enemy_y", "7"}};
    for (const Case& c : cases) EXPECT_EQ(lookup(1, c.word), c.value) << c.word;
    // The search also records the slot it found in nearestFoundUnit.
    EXPECT_EQ(ctx().state.nearestFoundUnit, 5);
}

TEST_F(Nearest, FriendSearchSeesCloakedFriends) {
    for (int s : {3, 4}) unit(s).iffCode = unit(1).iffCode;
    place(2, 143, 120);  // nearest of all, but an enemy
    place(3, 130, 96);   // friend, 24 px away
    place(4, 130, 132);  // friend, 12 px away, cloaked
    unit(4).cloaked = -1;
    unit(4).damage = 2;
    // The cloaked friend 12 px away wins, because friend searches count cloaked units and skip the
    // enemy 13 px away; 132 / 12 gives y cell 11.
    EXPECT_EQ(lookup(1, "#friend_d"), "2");
    EXPECT_EQ(lookup(1, "#friend_y"), "11");
    EXPECT_EQ(ctx().state.nearestFoundUnit, 4);
}

TEST_F(Nearest, EqualDistancesGoToTheLowestSlot) {
    // Units 2 and 3 are each 10 px from unit 1, one on either side, with the rest dead.
    place(3, 140, 120);
    place(2, 120, 120);
    for (int s = 4; s <= 6; ++s) unit(s).dead = 1;
    ctx().state.nearestSearchMode = 1;
    cscan(ctx());
    EXPECT_EQ(ctx().state.nearestFoundUnit, 2);
}

TEST_F(Nearest, NoUnitFoundReadsZero) {
    // With every other unit cloaked the enemy search finds nothing, and unit 2's damage of 5 must
    // not show in #enemy_d.
    for (int s = 2; s <= 6; ++s) unit(s).cloaked = -1;
    unit(2).damage = 5;
    for (const char* word : {"#enemy_d", "#enemy_x", "#enemy_y", "#enemy_h"})
        EXPECT_EQ(lookup(1, word), "0") << word;
    EXPECT_EQ(ctx().state.nearestFoundUnit, 0);
    // Unit 3 becomes a friend but is dead, so the friend search finds nothing either.
    unit(3).iffCode = unit(1).iffCode;
    unit(3).dead = 1;
    EXPECT_EQ(lookup(1, "#friend_d"), "0");
}

}  // namespace
}  // namespace mandibax
