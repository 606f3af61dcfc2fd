// Programs written to break the interpreter still let the battle run to its
// click limit, in both click modes.
#include <gtest/gtest.h>

#include <algorithm>

#include "editor/program_file.h"
#include "engine/start_sequence.h"
#include "interpreter/expression.h"
#include "interpreter/text_bounds.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

std::string repeated(const std::string& line, int times) {
    std::string text;
    for (int k = 0; k < times; ++k) text += line + "\r\n";
    return text;
}

// Each case is written to one program file that fills both battle slots; the battle must still
// reach exactly 30 clicks, post no front-end message and write a results summary.
TEST(HostileProgram, BattleStillRunsToItsClickLimit) {
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"goto loop of a label only", "top:\r\ngoto top\r\n"},
        {"labels only", repeated("here:", 40)},
        {"two gotos chasing each other", "a:\r\ngoto b\r\nb:\r\ngoto a\r\n"},
        {"nothing but blank lines, past the store", repeated("", 2600)},
        {"blanks and comments only", repeated("   ", 1000) + repeated("; nothing", 1000)},
        {"a full store of commands", repeated("turn left", 2100)},
        {"blocks nested past 50", repeated("if value 1 = 1 then", 60) + "move forward\r\n"},
        {"gosub without end", "deeper:\r\ngosub deeper\r\n"},
        {"return without gosub", repeated("return", 5)},
        {"too many words", repeated("assign v1" + repeated(" w", 150), 3)},
        {"very long line", std::string(70000, 'x') + "\r\n"},
        {"variables substituted into variables", "assign v1 ~v1~v1~v1~v1\r\nassign v1 ~v1~v1~v1~v1\r\n"},
    };
    // Every case runs in both click modes, and the trace gains ", smart clicks" when one command
    // per click is off.
    for (bool oneCommandPerClick : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (oneCommandPerClick ? "" : ", smart clicks"));
            test::TestBattle b;
            // A fresh temporary folder per run keeps the program files of different cases and
            // modes apart.
            b.ctx.path = test::make_temp_folder();
            std::string path = b.ctx.path + "/hostile.ai";
            std::string error;
            ASSERT_TRUE(write_program_file(path, c.text, error)) << error;
            // A small limit keeps each run short, and it is the value the click count is checked
            // against below.
            b.ctx.settings.clickLimit = 30;
            b.ctx.settings.oneCommandPerClick = oneCommandPerClick;
            b.ctx.settings.viewMode = ViewMode::TextMode;
            // Both slots run the same hostile program, so neither unit gives way to an ordinary
            // opponent.
            b.ctx.state.battleList[0] = path;
            b.ctx.state.battleList[1] = path;
            start_battle(b.ctx);
            EXPECT_EQ(b.ctx.state.clicks, 30);
            // The streamed front() is evaluated only when the expectation fails, that is, when the
            // message list is not empty.
            EXPECT_TRUE(b.frontEnd.messages.empty()) << b.frontEnd.messages.front();
            EXPECT_NE(b.ctx.state.summary.find("Battle Results:"), std::string::npos);
        }
    }
}

// Unlike repeated(), adds no line ends; reserving the full size up front matters for the
// million-piece case.
std::string times(const std::string& piece, size_t n) {
    std::string text;
    text.reserve(piece.size() * n);
    for (size_t k = 0; k < n; ++k) text += piece;
    return text;
}

// Nesting that once overflowed the stack fails the evaluation like any other
// bad expression; nesting within the bound still evaluates.
TEST(HostileProgram, DeepExpressionsFailTheEvaluationNotTheStack) {
    const struct {
        const char* what;
        std::string text;
        EvalStatus status;
    } cases[] = {
        {"10,000 parentheses", times("(", 10000) + "1" + times(")", 10000), EvalStatus::Invalid},
        {"'not ' 20,000 times", times("not ", 20000) + "1", EvalStatus::Invalid},
        {"'-' a million times", times("-", 1000000) + "1", EvalStatus::Invalid},
        {"5,000 nested function calls", times("abs(", 5000) + "1" + times(")", 5000), EvalStatus::Invalid},
        {"powers of negations", times("2^-", 5000) + "1", EvalStatus::Invalid},
        {"nesting just within the bound",
         times("(", kMaxExpressionNesting - 1) + "1" + times(")", kMaxExpressionNesting - 1), EvalStatus::Ok},
        {"a long flat sum", times("1+", 20000) + "1", EvalStatus::Ok},
    };
    // Each case gets a fresh BattleRandom, and only the returned status is compared; the value
    // written back is not checked.
    for (const auto& c : cases) {
        BattleRandom random;
        double value = 0;
        EXPECT_EQ(evaluate_expression(c.text, random, value), c.status) << c.what;
    }
}

// The length of every text a unit holds after a battle of `program`.
struct Lengths {
    // Longest string seen in any unit variable or any team table entry.
    size_t longestValue = 0;
    // Longest block prefix seen in any unit's ifStack.
    size_t longestBlock = 0;
};

// Runs a 200-click battle with the program in slot 0, the program or the idle loop in slot 1, and
// the idle loop in slot 2, then raises the maxima in l; values already in l are kept if larger.
void battle_lengths(const std::string& program, bool withTeam, Lengths& l) {
    test::TestBattle b;
    b.ctx.path = test::make_temp_folder();
    std::string path = b.ctx.path + "/grow.ai";
    std::string error;
    EXPECT_TRUE(write_program_file(path, program, error)) << error;
    b.ctx.settings.clickLimit = 200;
    // IFF stays enabled so the team case's "iff code" line can join the two copies into a team.
    b.ctx.settings.iffDisabled = false;
    b.ctx.settings.viewMode = ViewMode::TextMode;
    // Two copies (a team of two when they set a code) against one that waits.
    ASSERT_TRUE(write_program_file(b.ctx.path + "/idle.ai", "idle:\r\ngoto idle\r\n", error)) << error;
    b.ctx.state.battleList[0] = path;
    b.ctx.state.battleList[1] = withTeam ? path : b.ctx.path + "/idle.ai";
    b.ctx.state.battleList[2] = b.ctx.path + "/idle.ai";
    start_battle(b.ctx);
    // The growth must not stop the battle before its limit.
    EXPECT_EQ(b.ctx.state.clicks, 200);
    for (const Unit& u : b.ctx.units) {
        for (const std::string& v : u.vars) l.longestValue = std::max(l.longestValue, v.size());
        for (const std::string& e : u.ifStack) l.longestBlock = std::max(l.longestBlock, e.size());
    }
    // Team table entries count as values too, which is where the team-variable case shows its
    // growth.
    for (const auto& row : b.ctx.state.teamTable)
        for (const std::string& v : row) l.longestValue = std::max(l.longestValue, v.size());
}

// Lines that double a value or a block prefix at every step stop at the
// length bound: the line that would pass it fails, and the battle runs on.
TEST(HostileProgram, GrowingValuesAndLinesStopAtTheBound) {
    const struct {
        const char* what;
        std::string program;
        bool team;
    } cases[] = {
        {"a unit variable doubling", "assign v1 x\r\ntop:\r\nassign v1 ~v1 ~v1\r\ngoto top\r\n", false},
        {"a variable made of itself four times",
         "assign v2 ab\r\ntop:\r\nassign v2 ~v2 ~v2 ~v2 ~v2\r\ngoto top\r\n", false},
        {"a team variable doubling",
         "iff code 7\r\nassign h1 y\r\ntop:\r\nassign h1 ~h1 ~h1\r\ngoto top\r\n", true},
        {"block prefixes nested past the bound",
         repeated("if value 1 = 1 " + std::string(4000, 'x') + " then", 8) + "assign v1 inside\r\n", false},
    };
    // The two lengths are combined in the growth check because the block case grows ifStack
    // entries, not variables.
    for (const auto& c : cases) {
        Lengths l;
        battle_lengths(c.program, c.team, l);
        EXPECT_GT(std::max(l.longestValue, l.longestBlock), kMaxLineText / 8) << c.what;  // it did grow
        EXPECT_LE(l.longestValue, kMaxLineText) << c.what;
        EXPECT_LE(l.longestBlock, kMaxLineText) << c.what;
    }
}

// A stored line past the bound is never dispatched, not even raw: its
// command does not run, and the unit goes on with the next line.
TEST(HostileProgram, AStoredLinePastTheBoundDoesNotRun) {
    test::TestBattle b;
    b.ctx.path = test::make_temp_folder();
    std::string error;
    // The stored line is kMaxLineText plus the eleven characters of "fire weapon" long, so it
    // passes the bound.
    const std::string longFire = "fire weapon" + std::string(kMaxLineText, 'x');
    ASSERT_TRUE(write_program_file(b.ctx.path + "/long.ai", longFire + "\r\nassign v1 reached\r\nstop:\r\ngoto stop\r\n",
                                   error));
    ASSERT_TRUE(write_program_file(b.ctx.path + "/idle.ai", "idle:\r\ngoto idle\r\n", error));
    // Five clicks give the unit time to get past the long line and reach the assign line.
    b.ctx.settings.clickLimit = 5;
    b.ctx.settings.viewMode = ViewMode::TextMode;
    b.ctx.state.battleList[0] = b.ctx.path + "/long.ai";
    b.ctx.state.battleList[1] = b.ctx.path + "/idle.ai";
    start_battle(b.ctx);
    // units[1] is the unit running the long.ai program, since only that program assigns "reached";
    // its ammo left at the start value shows the fire command never ran.
    EXPECT_EQ(b.ctx.units[1].ammo, b.ctx.settings.startAmmo);
    // v1 holding "reached" shows the unit went on to the line after the long one.
    EXPECT_EQ(b.ctx.units[1].vars[1], "reached");
}

}  // namespace
}  // namespace mandibax
