#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/game_folder.h"
#include "engine/start_sequence.h"
#include "base/text_format.h"
#include "interpreter/line_fetch.h"
#include "interpreter/line_prep.h"
#include "interpreter/text_bounds.h"
#include "mechanics/data_link.h"
#include "settings/startup_settings.h"
#include "tests/arena_fixture.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

using test::TestBattle;

struct BattleOutput {
    std::string summary;
    std::string recording;
    uint64_t lines = 0;
};

// The ten supplied samples on open.map, smart clicks, click limit 5000, a
// fixed seed, recorded. The raider's data link rewrites other units' lines
// during the battle.
// Both runs share one folder: the recording names the program files.
BattleOutput standard_battle(const std::string& folder, bool cache, bool compiled = true) {
    TestBattle b;
    b.ctx.path = folder;
    load_startup_settings(b.ctx);
    b.ctx.random.setFixedSeed(7);
    b.ctx.preparedLineCache = cache;
    b.ctx.compiledLines = compiled;
    const char* programs[] = {"wanderer", "turret",      "hunter", "sniper", "grenadier",
                              "minelayer", "nodeholder", "pack_leader", "raider", "queen"};
    for (int k = 0; k < 10; ++k) {
        std::string path = folder + "/" + programs[k] + ".ai";
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
        b.ctx.state.battleList[k] = path;
    }
    b.ctx.settings.mapFile = "open.map";
    b.ctx.settings.clickLimit = 5000;
    b.ctx.settings.oneCommandPerClick = false;
    b.ctx.settings.viewMode = ViewMode::TextMode;
    b.ctx.settings.recordBattle = true;
    b.ctx.settings.recordFile = folder + "/standard.rec";
    start_battle(b.ctx);
    return {b.ctx.state.summary, test::read_file(folder + "/standard.rec"), b.ctx.linesDispatched};
}

TEST(PreparedLineCache, StandardBattleIsByteIdenticalWithAndWithout) {
    const std::string folder = test::make_temp_folder();
    std::string error = prepare_game_folder(folder, {std::string(MANDIBAX_BUILD_DIR) + "/content",
                                                   std::string(MANDIBAX_SOURCE_DIR) + "/content"});
    ASSERT_EQ(error, "");
    BattleOutput plain = standard_battle(folder, false);
    BattleOutput kept = standard_battle(folder, true);
    ASSERT_GT(plain.lines, 100000u);  // a real battle ran
    ASSERT_FALSE(plain.recording.empty());
    EXPECT_EQ(kept.lines, plain.lines);
    EXPECT_TRUE(kept.summary == plain.summary) << "summaries differ";
    EXPECT_TRUE(kept.recording == plain.recording) << "recordings differ";

}

// The same with the kept lines run as text: the compiled lines change no
// byte of the battle.
TEST(PreparedLineCache, CompiledLinesRunTheSameBattleAsTheirText) {
    const std::string folder = test::make_temp_folder();
    std::string error = prepare_game_folder(folder, {std::string(MANDIBAX_BUILD_DIR) + "/content",
                                                   std::string(MANDIBAX_SOURCE_DIR) + "/content"});
    ASSERT_EQ(error, "");
    BattleOutput text = standard_battle(folder, true, false);
    BattleOutput compiled = standard_battle(folder, true, true);
    ASSERT_GT(text.lines, 100000u);
    EXPECT_EQ(compiled.lines, text.lines);
    EXPECT_TRUE(compiled.summary == text.summary) << "summaries differ";
    EXPECT_TRUE(compiled.recording == text.recording) << "recordings differ";
}

// One unit, one line per turn: what the dispatcher saw and what the line did.
struct TurnResult {
    std::string currentLine;
    std::string name;
    std::string v1;
    int ifDepth;
    int lineNumber;
};

TurnResult one_turn(TestBattle& b) {
    read_code(b.ctx);
    const Unit& u = b.ctx.units[1];
    return {b.ctx.state.currentLine, u.name, u.vars[1], u.ifDepth, u.lineNumber};
}

TestBattle& unit_with(TestBattle& b, bool cache, const std::vector<std::string>& lines) {
    b.useSlots(1);
    b.ctx.state.currentUnit = 1;
    b.ctx.preparedLineCache = cache;
    // Compiled lines write no dispatcher text for a condition that fails;
    // here the text is what is compared (compiled_lines_test.cpp compares
    // what compiled lines do).
    b.ctx.compiledLines = false;
    b.ctx.settings.oneCommandPerClick = true;
    for (size_t n = 0; n < lines.size(); ++n) b.ctx.units[1].programLines[n + 1] = lines[n];
    return b;
}

// Runs `program` turn by turn with the cache off and on: the same text
// reaches the dispatcher and the unit ends each turn the same.
void run_both_ways(TestBattle& plainRun, TestBattle& keptRun, const std::vector<std::string>& program,
                   int turns) {
    unit_with(plainRun, false, program);
    unit_with(keptRun, true, program);
    for (int turn = 0; turn < turns; ++turn) {
        TurnResult p = one_turn(plainRun), k = one_turn(keptRun);
        SCOPED_TRACE("turn " + std::to_string(turn) + ": " + p.currentLine);
        EXPECT_EQ(k.currentLine, p.currentLine);
        EXPECT_EQ(k.name, p.name);
        EXPECT_EQ(k.v1, p.v1);
        EXPECT_EQ(k.ifDepth, p.ifDepth);
        EXPECT_EQ(k.lineNumber, p.lineNumber);
    }
}

// Lines of every kind the preparation treats apart, run turn by turn both
// ways: the same text reaches the dispatcher and the unit ends the same.
TEST(PreparedLineCache, EveryKindOfLinePreparesAsInFull) {
    const std::vector<std::string> program = {
        "Name\tTab  Bot",        "  Assign  V1   5 ",   "math v1 = ~v1 + 2*3", "if ~v1 > 3 then",
        "assign v2 1",           "END IF",              "assign v3 #ammo",     "loop:",
        "  MOVE   forward\t",    "author  Someone",     "queen",               "if value ~v1 = 11 then goto loop",
        "generate random",       "cmath v4 = (1+2)*3",  "goto loop",
    };
    TestBattle plainRun, keptRun;
    run_both_ways(plainRun, keptRun, program, 40);
    EXPECT_EQ(keptRun.ctx.state.summary, plainRun.ctx.state.summary);
}

// Lines inside blocks, nested and closed, with labels, headers, variables and
// "math" among them: prepared from what was kept for each opening line, they
// reach the dispatcher as prepared in full.
TEST(PreparedLineCache, LinesInsideBlocksPrepareAsInFull) {
    const std::vector<std::string> program = {
        "if not bump barrier then", "  Turn\tLeft  ",  "math v1 = 2*3",  "if facing north then",
        "beep",                     "name Inner",      "end if",          "assign v2 ~v1",
        "then",                     "end if",          "end if",          "if ~v1 > 3 then",
        "generate random",          "loop:",           "if random is 1 then", "goto loop",
    };
    TestBattle plainRun, keptRun;
    run_both_ways(plainRun, keptRun, program, 60);
    EXPECT_EQ(keptRun.ctx.units[1].ifStack, plainRun.ctx.units[1].ifStack);
}

// What a line inside a block prepares to from the two texts alone is what
// prepare_line makes of it under that block; the lines that open, close or
// name anything are left to prepare_line.
TEST(PreparedLineCache, InsideABlockTheTwoTextsDecide) {
    struct Case {
        const char* opening;
        const char* stored;
        bool plain;
    };
    const std::string kLongLine(kMaxLineText, 'x');  // with its opening, over the bound
    const Case cases[] = {
        {"if bump barrier then", "  Turn\tLeft ", true},
        {"if bump barrier then", "math v1 = 2*3", true},
        {"if value 1 = 1 then", "fire weapon", true},
        {"if bump barrier then", "loop:", false},
        {"if bump barrier then", "End If", false},
        {"if bump barrier then", "if facing north then", false},
        {"if bump barrier then", "then", false},
        {"if bump barrier then", "assign v1 ~v2", false},
        {"if ~v1 > 1 then", "beep", false},
        {"name it then", "beep", false},
        {"if bump barrier then", kLongLine.c_str(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.opening) + " / " + std::string(c.stored).substr(0, 40));
        std::string text;
        ASSERT_EQ(prepare_inside_block(c.opening, c.stored, text), c.plain);
        if (!c.plain) continue;
        TestBattle b;
        b.useSlots(1);
        b.ctx.state.currentUnit = 1;
        Unit& u = b.ctx.units[1];
        u.ifDepth = 1;
        u.ifStack[1] = c.opening;
        std::string full = c.stored;
        ASSERT_TRUE(prepare_line(b.ctx, full));
        EXPECT_EQ(text, lower_case(trim_blanks(full)));
        EXPECT_EQ(u.ifDepth, 1);
        EXPECT_EQ(b.ctx.state.wordCount, 0);
    }
}

// A stored line rewritten between two runs of it (as the data link does) is
// prepared afresh, not served from what was kept.
TEST(PreparedLineCache, FollowsARewrittenLine) {
    TestBattle b;
    unit_with(b, true, {"assign v1 5"});
    one_turn(b);
    EXPECT_EQ(b.ctx.units[1].vars[1], "5");
    struct Case {
        const char* stored;
        const char* dispatched;
        const char* v1;
    };
    const Case cases[] = {
        {"Assign V1 7", "assign v1 7", "7"},
        {"math v1 = ~v1 + 1", "assign v1 8", "8"},
        {"  assign\tv1 9 ", "assign v1 9", "9"},
        {"assign v1 5", "assign v1 5", "5"},
    };
    for (const Case& c : cases) {
        b.ctx.units[1].programLines[1] = c.stored;
        b.ctx.units[1].lineNumber = 1;
        TurnResult r = one_turn(b);
        EXPECT_EQ(r.currentLine, c.dispatched) << c.stored;
        EXPECT_EQ(r.v1, c.v1) << c.stored;
    }
}

// The data link's insertion rewrites a line the victim has already run: its
// next run dispatches the inserted command.
TEST(PreparedLineCache, FollowsADataLinkInsertion) {
    test::Arena a;
    a.ctx.settings.oneCommandPerClick = true;
    a.place(1, 10, 10, kNorth);
    Unit& victim = a.place(2, 11, 10, kSouth);
    victim.programLines[7] = "Generate Random";
    auto victimRunsLineSeven = [&] {
        victim.lineNumber = 7;
        a.ctx.state.currentUnit = 2;
        read_code(a.ctx);
        return a.ctx.state.currentLine;
    };
    ASSERT_EQ(victimRunsLineSeven(), "generate random");
    a.turn(1, "data link command move forward");
    victim.lineNumber = 7;
    dlink(a.ctx);
    ASSERT_EQ(victim.programLines[7], " move forward");
    EXPECT_EQ(victimRunsLineSeven(), "move forward");
}

}  // namespace
}  // namespace mandibax
