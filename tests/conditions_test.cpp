/*
 * Checks how the dispatcher decides whether an if-line's condition holds. Each test runs a line
 * through a fresh DispatchBattle and then looks at the unit, at the current line and, when tracing
 * is on, at the debug record. Table-driven tests cover three forms: the fixed phrases, the
 * compared phrases read from fixed columns, and the free "if value" form. In each row the trailing
 * command must run only when the condition is met. The block tests feed lines the way the line
 * fetch presents them, with the opening line in front, so every line tests its condition again.
 */
#include <gtest/gtest.h>

#include "tests/dispatch_fixture.h"

namespace mandibax {
namespace {

using test::DispatchBattle;

// Each condition is followed by "lay mines on", which neither ends the turn
// nor is an action that could hide a wrongly met condition.
constexpr const char* kCommand = "lay mines on";

// One row of the simple-condition table. meet puts the unit in a state where the phrase holds and
// miss puts it in one where it does not. Some phrases appear twice so that more than one way of
// meeting them is tried, e.g. missile not ready through ammo 9 or through fuel 299, one below the
// missile's ammo cost of 10 and fuel cost of 300 in the default tuning.
struct SimpleCase {
    const char* phrase;
    void (*meet)(Unit&);
    void (*miss)(Unit&);
};

// Each miss leaves the unit just off the met state. Headings step to the next of 1 to 4, random
// values to the next value, and scans to a different word. A row with an empty meet or miss relies
// on a fresh unit already being in that state.
const SimpleCase kSimpleCases[] = {
    {"if missile ready then", [](Unit&) {}, [](Unit& u) { u.missileInFlight = 1; }},
    {"if missile not ready then", [](Unit& u) { u.ammo = 9; }, [](Unit&) {}},
    {"if missile not ready then", [](Unit& u) { u.fuel = 299; }, [](Unit&) {}},
    {"if grenade ready then", [](Unit&) {}, [](Unit& u) { u.ammo = 4; }},
    {"if grenade not ready then", [](Unit& u) { u.grenadeInFlight = 1; }, [](Unit&) {}},
    {"if grenade not ready then", [](Unit& u) { u.fuel = 199; }, [](Unit&) {}},
    {"if bump barrier then", [](Unit& u) { u.bumped = 1; }, [](Unit& u) { u.bumped = 0; }},
    {"if not bump barrier then", [](Unit& u) { u.bumped = 0; }, [](Unit& u) { u.bumped = 1; }},
    {"if facing north then", [](Unit& u) { u.heading = 1; }, [](Unit& u) { u.heading = 2; }},
    {"if facing east then", [](Unit& u) { u.heading = 2; }, [](Unit& u) { u.heading = 3; }},
    {"if facing south then", [](Unit& u) { u.heading = 3; }, [](Unit& u) { u.heading = 4; }},
    {"if facing west then", [](Unit& u) { u.heading = 4; }, [](Unit& u) { u.heading = 1; }},
    {"if not facing north then", [](Unit& u) { u.heading = 4; }, [](Unit& u) { u.heading = 1; }},
    {"if not facing east then", [](Unit& u) { u.heading = 1; }, [](Unit& u) { u.heading = 2; }},
    {"if not facing south then", [](Unit& u) { u.heading = 2; }, [](Unit& u) { u.heading = 3; }},
    {"if not facing west then", [](Unit& u) { u.heading = 3; }, [](Unit& u) { u.heading = 4; }},
    {"if shield is up then", [](Unit& u) { u.shield = 1; }, [](Unit& u) { u.shield = 0; }},
    {"if shield is down then", [](Unit& u) { u.shield = 0; }, [](Unit& u) { u.shield = 1; }},
    {"if random is 1 then", [](Unit& u) { u.randomValue = 1; }, [](Unit& u) { u.randomValue = 2; }},
    {"if random is 2 then", [](Unit& u) { u.randomValue = 2; }, [](Unit& u) { u.randomValue = 3; }},
    {"if random is 3 then", [](Unit& u) { u.randomValue = 3; }, [](Unit& u) { u.randomValue = 4; }},
    {"if random is 4 then", [](Unit& u) { u.randomValue = 4; }, [](Unit& u) { u.randomValue = 1; }},
    {"if scan found barrier then", [](Unit& u) { u.lastScan = "barrier"; },
     [](Unit& u) { u.lastScan = "mine"; }},
    {"if scan found mine then", [](Unit& u) { u.lastScan = "mine"; }, [](Unit& u) { u.lastScan = "flag"; }},
    {"if scan found enemy then", [](Unit& u) { u.lastScan = "enemy"; },
     [](Unit& u) { u.lastScan = "friend"; }},
    {"if scan found friend then", [](Unit& u) { u.lastScan = "friend"; },
     [](Unit& u) { u.lastScan = "enemy"; }},
    {"if scan found flag then", [](Unit& u) { u.lastScan = "flag"; }, [](Unit& u) { u.lastScan = "self"; }},
    {"if scan found nothing then", [](Unit& u) { u.lastScan = "nothing"; },
     [](Unit& u) { u.lastScan = "barrier"; }},
    {"if no ammo then", [](Unit& u) { u.ammo = 0; }, [](Unit& u) { u.ammo = 1; }},
    {"if no ammo then", [](Unit& u) { u.ammo = -2; }, [](Unit& u) { u.ammo = 5; }},
};

// Each row is run twice, once met and once not, and each run gets a new battle so that nothing
// carries over between runs.
TEST(SimpleConditions, RunTheCommandExactlyWhenMet) {
    for (const SimpleCase& c : kSimpleCases) {
        const std::string line = std::string(c.phrase) + " " + kCommand;
        for (bool met : {true, false}) {
            DispatchBattle b;
            (met ? c.meet : c.miss)(b.unit());
            // Tracing is switched on before the run because the debugLine expectation below is
            // only made in traced battles.
            b.trace();
            b.run(line);
            SCOPED_TRACE(line + (met ? " (met)" : " (not met)"));
            // layingMines becoming 1 is the visible sign that the command after the condition ran.
            EXPECT_EQ(b.unit().layingMines, met ? 1 : 0);
            // When the condition is met, the current line is replaced by the command alone. When
            // it is not met, the line stays whole.
            EXPECT_EQ(b.ctx.state.currentLine, met ? kCommand : line);
            // Met: the record of the command; not met: recognised, so no record at all.
            EXPECT_EQ(b.ctx.state.debugLine,
                      met ? std::string(">>> condition met executing command: ") + kCommand : "");
        }
    }
}

// Only the outer condition is resolved here. The command it records is the whole rest of the line,
// including the inner if.
TEST(SimpleConditions, RecordTheCommandOfAMetCondition) {
    DispatchBattle b;
    b.trace();
    b.unit().shield = 1;
    b.run("if shield is up then if facing south then lower shield");
    // The outer condition was met, the inner one was not.
    EXPECT_EQ(b.ctx.state.debugLine,
              ">>> condition met executing command: if facing south then lower shield");
    // The shield staying at 1 shows that lower shield never ran.
    EXPECT_EQ(b.unit().shield, 1);
}

// lineAfter is null on rows that are not met, and the test reads it only when met is true.
struct ComparedCase {
    const char* line;
    void (*setup)(Unit&);
    bool met;
    const char* lineAfter;  // the command dispatched when met
};

// The operand is taken from a fixed position after the phrase, so a three-digit number spills into
// the command, as the 150 rows show. Percentages work like this: damage > 50 compares against 5 of
// Max damage 10, so 6 meets and 5 does not. fuel < 10 means below 250 of 2500, so 249 meets and
// 250 does not. "!" is not an operator, so ammo 4 does not meet "! 5".
const ComparedCase kComparedCases[] = {
    {"if ammo is < 5 then lay mines on", [](Unit& u) { u.ammo = 4; }, true, "lay mines on"},
    {"if ammo is < 5 then lay mines on", [](Unit& u) { u.ammo = 5; }, false, nullptr},
    {"if ammo is < 15 then lay mines on", [](Unit& u) { u.ammo = 14; }, true, "lay mines on"},
    {"if ammo is > 15 then lay mines on", [](Unit& u) { u.ammo = 15; }, false, nullptr},
    {"if ammo is = 30 then lay mines on", [](Unit& u) { u.ammo = 30; }, true, "lay mines on"},
    // Three digits: only "15" is read and the command starts inside "then".
    {"if ammo is < 150 then lay mines on", [](Unit& u) { u.ammo = 14; }, true, "n lay mines on"},
    {"if ammo is < 150 then lay mines on", [](Unit& u) { u.ammo = 20; }, false, nullptr},
    {"if ammo is ! 5 then lay mines on", [](Unit& u) { u.ammo = 4; }, false, nullptr},
    // Damage against a percentage of Max damage 10, fuel against one of start fuel 2500.
    {"if damage is > 50 then lay mines on", [](Unit& u) { u.damage = 6; }, true, "lay mines on"},
    {"if damage is > 50 then lay mines on", [](Unit& u) { u.damage = 5; }, false, nullptr},
    {"if damage is = 5 then lay mines on", [](Unit& u) { u.damage = 0; }, false, nullptr},
    {"if fuel is < 10 then lay mines on", [](Unit& u) { u.fuel = 249; }, true, "lay mines on"},
    {"if fuel is < 10 then lay mines on", [](Unit& u) { u.fuel = 250; }, false, nullptr},
    // The unit stands in column 11, row 10 (one pixel off still rounds there).
    {"if x coordinate is = 11 then lay mines on", [](Unit& u) { u.x = 144; }, true, "lay mines on"},
    {"if x coordinate is > 9 then lay mines on", [](Unit&) {}, true, "lay mines on"},
    {"if y coordinate is < 10 then lay mines on", [](Unit&) {}, false, nullptr},
    {"if y coordinate is = 10 then lay mines on", [](Unit&) {}, true, "lay mines on"},
    // A phrase with nothing after it has no operator and is never met.
    {"if ammo is", [](Unit&) {}, false, nullptr},
};

// The front end sees two yields when the condition is met, because the command is dispatched as a
// second step, and one yield when the line is only recognised.
TEST(ComparedConditions, ReadTheirFixedColumns) {
    for (const ComparedCase& c : kComparedCases) {
        DispatchBattle b;
        c.setup(b.unit());
        b.run(c.line);
        SCOPED_TRACE(c.line);
        EXPECT_EQ(b.ctx.state.currentLine, c.met ? c.lineAfter : c.line);
        EXPECT_EQ(b.fe.yields, c.met ? 2 : 1);
        // A met row whose command is cut short, such as "n lay mines on", must not lay mines, so
        // the check also compares the exact command text.
        EXPECT_EQ(b.unit().layingMines, c.met && std::string(c.lineAfter) == "lay mines on" ? 1 : 0);
    }
}

// Ammo 3 is below the 15 that is read, so the condition is met. The dispatched "n raise shield" is
// then unknown, the shield stays down and the record names the cut command.
TEST(ComparedConditions, ABrokenCommandIsReportedAsUnrecognised) {
    DispatchBattle b;
    b.trace();
    b.unit().ammo = 3;
    b.run("if ammo is < 150 then raise shield");
    EXPECT_EQ(b.unit().shield, 0);
    EXPECT_EQ(b.ctx.state.debugLine, "??? Unrecognized command ??? >>> n raise shield");
}

// Left operand, operator and right operand of an "if value" line, each placed as its own word.
struct ValueCase {
    const char* a;
    const char* op;
    const char* b;
    bool met;
};

// Operands compare by their leading number: "abc" counts as 0, "7abc" as 7, and 2.5 keeps its
// fraction. The three two-character operators work in either order. "==", an empty operator and "2
// =" with an empty right operand are never met, while an empty left operand against 0 is met.
const ValueCase kValueCases[] = {
    {"3", ">", "2", true},   {"2", ">", "2", false},  {"1", "<", "2", true},   {"2", "<", "2", false},
    {"2", "=", "2", true},   {"2", "=", "3", false},  {"2", "<>", "3", true},  {"3", "<>", "3", false},
    {"3", ">=", "3", true},  {"2", ">=", "3", false}, {"3", "=>", "3", true},  {"2", "=>", "3", false},
    {"3", "<=", "3", true},  {"4", "<=", "3", false}, {"3", "=<", "3", true},  {"4", "=<", "3", false},
    {"2.5", ">", "2", true}, {"-1", "<", "0", true},  {"abc", "=", "0", true}, {"7abc", "=", "7", true},
    {"", "=", "0", true},    {"1", "==", "1", false}, {"1", "", "1", false},   {"2", "=", "", false},
};

TEST(IfValue, ComparesTheLeadingNumbersOfTheOperands) {
    for (const ValueCase& c : kValueCases) {
        const std::string line =
            std::string("if value ") + c.a + " " + c.op + " " + c.b + " then lay mines on";
        DispatchBattle b;
        b.run(line);
        SCOPED_TRACE(line);
        EXPECT_EQ(b.unit().layingMines, c.met ? 1 : 0);
        EXPECT_EQ(b.ctx.state.currentLine, c.met ? "lay mines on" : line);
    }
}

// Only the word position counts, so the sixth word need not be "then". A line with no seventh word
// leaves the current line empty.
TEST(IfValue, TakesTheCommandFromTheSeventhWordWhateverTheSixthSays) {
    DispatchBattle b;
    b.run("if value 1 = 1 so lay mines on");
    EXPECT_EQ(b.ctx.state.currentLine, "lay mines on");
    EXPECT_EQ(b.unit().layingMines, 1);

    DispatchBattle short_;
    short_.run("if value 1 = 1");
    EXPECT_EQ(short_.ctx.state.currentLine, "");
}

// The eight words of the line plus 93 padding words make 101. The line fails with a fatal-error
// record and the shield is never raised.
TEST(IfValue, MoreThanAHundredWordsFailTheLine) {
    DispatchBattle b;
    b.trace();
    std::string line = "if value 1 = 1 then raise shield";
    for (int i = 0; i < 93; ++i) line += " x";
    b.run(line);
    EXPECT_EQ(b.unit().shield, 0);
    EXPECT_EQ(b.ctx.state.debugLine.rfind("#01 Alpha      Fatal error >> if value", 0), 0u);
}

TEST(Blocks, EveryLineOfABlockTestsTheConditionAgain) {
    // The line fetch puts the opening line in front of every line of the block.
    DispatchBattle b;
    Unit& u = b.unit();
    u.shield = 1;
    // The opening line arrives alone first. Each later line of the block arrives prefixed with it,
    // just as the fetch would deliver them.
    b.run("if shield is up then");
    b.run("if shield is up then lower shield");
    b.run("if shield is up then turn right");
    b.run("if shield is up then lay mines on");
    b.run("end if");
    // Once lower shield has run, the condition fails for the later lines, so neither the turn nor
    // the mines happen.
    EXPECT_EQ(u.shield, 0);
    EXPECT_EQ(u.heading, kNorth);
    EXPECT_EQ(u.layingMines, 0);
}

// Both conditions sit on one line and the shield starts down, so only the heading decides whether
// mines are laid.
TEST(Blocks, NestedBlocksTestEveryEnclosingCondition) {
    for (int16_t heading : {kNorth, kEast}) {
        DispatchBattle b;
        b.unit().heading = heading;
        b.run("if shield is down then if facing north then lay mines on");
        EXPECT_EQ(b.unit().layingMines, heading == kNorth ? 1 : 0);
    }
}

}  // namespace
}  // namespace mandibax
