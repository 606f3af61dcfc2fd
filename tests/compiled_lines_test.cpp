#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interpreter/line_fetch.h"
#include "interpreter/prepared_line_cache.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

// A compiled "if value" line and its text must leave a unit alike. Each case
// runs a short program for a few turns, one line a turn, both ways, and
// compares what the lines did.
struct Case {
    const char* line;      // line 1 of the program
    const char* v1;        // the unit's variables 1 and 2 before the run
    const char* v2;
    bool compiles;         // the line has a compiled form
    const char* setUp = "";  // "team": the unit has a team row; "scan:<word>": its last scan
    bool everyConditionMet = false;
};

// Line 1 is the case; the rest shows where it went and what it ran.
const std::vector<std::string> kRest = {"assign v9 fell", "goto end", "there:", "assign v9 jumped", "end:"};

struct Outcome {
    std::vector<std::string> vars;
    std::string team;
    std::string lastScan;
    int lineNumber = 0;
    int lineRecognized = 0;
    int dead = 0;
    int x = 0, y = 0;
    uint64_t lines = 0;
    std::string summary;
};

void set_up(test::TestBattle& b, const Case& c, bool compiled) {
    b.useSlots(1);
    b.ctx.state.currentUnit = 1;
    b.ctx.settings.oneCommandPerClick = true;
    b.ctx.settings.markedUnit = 0;  // no unit is traced: compiled lines may run
    b.ctx.compiledLines = compiled;
    b.ctx.everyConditionMet = c.everyConditionMet;
    b.ctx.settings.damageSet[1] = 0.9f;
    Unit& u = b.ctx.units[1];
    u.x = static_cast<int16_t>(10 * b.ctx.state.cellWidth);  // room to move
    u.y = static_cast<int16_t>(10 * b.ctx.state.cellHeight);
    u.heading = kEast;
    u.programLines[1] = c.line;
    for (size_t k = 0; k < kRest.size(); ++k) u.programLines[k + 2] = kRest[k];
    u.vars[1] = c.v1;
    u.vars[2] = c.v2;
    std::string setUp = c.setUp;
    if (setUp == "team") {
        u.iffCode = "red";
        b.ctx.state.teamTable[3][1] = "red";
        b.ctx.state.teamTable[3][2] = "4";
    }
    if (setUp.starts_with("scan:")) u.lastScan = setUp.substr(5);
    if (setUp == "dying") u.damage = static_cast<int16_t>(b.ctx.settings.maxDamage);
}

Outcome run(const Case& c, bool compiled) {
    test::TestBattle b;
    set_up(b, c, compiled);
    for (int turn = 0; turn < 4; ++turn) read_code(b.ctx);
    const Unit& u = b.ctx.units[1];
    Outcome o;
    o.vars.assign(u.vars.begin(), u.vars.end());
    o.team = b.ctx.state.teamTable[3][2];
    o.lastScan = u.lastScan;
    o.lineNumber = u.lineNumber;
    o.lineRecognized = b.ctx.state.lineRecognized;
    o.dead = u.dead;
    o.x = u.x;
    o.y = u.y;
    o.lines = b.ctx.linesDispatched;
    o.summary = b.ctx.state.summary;
    return o;
}

// Whether line 1 has a compiled form, as the cache keeps it.
bool has_compiled_form(const Case& c) {
    test::TestBattle b;
    set_up(b, c, true);
    const PreparedLine* kept = kept_preparation(b.ctx, 1);
    return kept != nullptr && kept->valueTest != nullptr;
}

const std::string kLongOnesText = "1" + std::string(9000, 'x'), kLongTwosText = "2" + std::string(9000, 'x');
const char* const kLongOnes = kLongOnesText.c_str();
const char* const kLongTwos = kLongTwosText.c_str();

const Case kCases[] = {
    {"if value ~v1 = 5 then goto there", "5", "", true},
    {"if value ~v1 = 5 then goto there", "6", "", true},
    {"If Value ~V1 > ~v2 Then GoTo There", "10", "9", true},
    {"if value ~v1 >= ~v2 then goto there", "1e2", "100", true},
    {"if value ~v1 <= -3.5 then goto there", "-3.50", "", true},
    {"if value ~v1 <> 0 then goto there", "abc", "", true},
    {"if value ~v1 =< ~v2 then goto there", ".5x", "0.5", true},
    {"if value ~v1 == 1 then goto there", "1", "", true},  // no such operator: never holds
    {"if value ~v1 = 1 otherwise goto there", "1", "", true},  // the sixth word is not read
    {"if values ~v1 = 1 then goto there", "1", "", true},
    {"  if\tvalue  ~v1  =  1  then  goto there ", "1", "", true},
    {"if value ~v1 = ~v2 then assign v8 hit", "", "", true},
    // Values that would move the line's words, add a pattern or overflow
    // the line: the line runs as text.
    {"if value ~v1 = 5 then assign v8 hit", "0 = 0 then assign v8 moved", "", true},
    {"if value ~v1 = 1 then goto there", "scan", "", true, "scan:"},
    {"if value ~v1 = 1 then goto there", "SCAN", "", true, "scan:"},
    {"if value ~v1 = 0 then goto there", "PassWord", "", true},
    {"if value ~v1 = ~v2 then assign v8 hit", kLongOnes, kLongTwos, true},
    // System variables, damage settings, "#scan" and team variables.
    {"if value #cur_fuel > 100 then goto there", "", "", true},
    {"if value #max_life = 10 then goto there", "", "", true},
    {"if value #damset1 = .9 then goto there", "", "", true},
    {"if value #scan = 2 then goto there", "", "", true, "scan:enemy"},
    {"if value #scan = 0 then goto there", "", "", true, "scan:odd word"},
    {"if value #nothing = 0 then goto there", "", "", true},
    {"if value ~h1 = 4 then goto there", "", "", true, "team"},
    {"if value ~h1 = 0 then goto there", "", "", true},
    {"if value ~hz = ~v1 then goto there", "0", "", true},
    // Commands of every kind after the condition.
    {"if value ~v1 = 1 then assign v3 7", "1", "", true},
    {"if value ~v1 = 1 then math v3 = 2 + 3", "1", "", true},
    {"if value ~v1 = 1 then if value 2 = 2 then goto there", "1", "", true},
    {"if value ~v1 = 1 then gosub nowhere", "1", "", true},
    // A failing condition counts as met while a program is checked.
    {"if value ~v1 = 1 then goto there", "2", "", true, "", true},
    // The unit dies before the line runs.
    {"if value ~v1 = 1 then goto there", "1", "", true, "dying"},
    // Lines that keep their text.
    {"if value ~v1 = 1 then", "1", "", false},
    {"if value ~v1 ~v2 1 then goto there", "1", "=", false},
    // Commands with variables: numbers are written in, in lower case;
    // anything else runs as text.
    {"if value ~v1 = 1 then assign v3 ~v2", "1", "7", true},
    {"if value ~v1 = 1 then assign v3 ~v2", "1", "1E5", true},
    {"if value ~v1 = 1 then assign v3 ~v2", "1", "seven", true},
    {"if value ~v1 = 1 then assign v3 ~v2", "1", "", true},
    {"if value ~v1 = 1 then ~v2 forward", "1", "move", true},
    {"if value ~v1 = 1 then assign v3 ~v2", "1", "scan", true, "scan:"},
    {"if value #max_fuel > 0 then assign v3 #cur_fuel #max_life", "", "", true},
    {"if value 1 = 1 then assign v3 ~h1", "", "", true, "team"},
    {"if value 1 = 1 then assign v3 ~h1", "", "", true},
    {"if value ~v1 = 1 then assign v3 ~v2 ~v2 ~v2 ~v2", "1", "2", true},
    {"if value ~v1 = 1 then assign v3 ~v2 ~v2 ~v2 ~v2 ~v2", "1", "2", false},
    {"if value ~v1 = 1 then goto password", "1", "", false},
    {"if value ~v1 = 1 then scan forward", "1", "", false},  // "scan" anywhere runs the scanner too
    {"if value ~v1 = 1 scan goto there", "1", "", false},
    {"if value ~v1 = 1", "1", "", false},
    {"name ~v1 value = 1 then goto there", "1", "", false},
};

TEST(CompiledLines, IfValueLinesDoWhatTheirTextDoes) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.line) + " with ~v1 \"" + c.v1 + "\", ~v2 \"" + c.v2 + "\" " + c.setUp);
        EXPECT_EQ(has_compiled_form(c), c.compiles);
        Outcome text = run(c, false), compiled = run(c, true);
        EXPECT_EQ(compiled.vars, text.vars);
        EXPECT_EQ(compiled.team, text.team);
        EXPECT_EQ(compiled.lastScan, text.lastScan);
        EXPECT_EQ(compiled.lineNumber, text.lineNumber);
        EXPECT_EQ(compiled.lineRecognized, text.lineRecognized);
        EXPECT_EQ(compiled.dead, text.dead);
        EXPECT_EQ(compiled.x, text.x);
        EXPECT_EQ(compiled.y, text.y);
        EXPECT_EQ(compiled.lines, text.lines);
        EXPECT_EQ(compiled.summary, text.summary);
    }
}

// The cases above do not all agree by chance: the condition decides where
// the unit goes.
TEST(CompiledLines, TheConditionDecidesTheBranch) {
    const Case met = {"if value ~v1 = 5 then goto there", "5", "", true};
    const Case failed = {"if value ~v1 = 5 then goto there", "6", "", true};
    EXPECT_EQ(run(met, true).vars[9], "jumped");
    EXPECT_EQ(run(failed, true).vars[9], "fell");
}

// A dead unit's turn still fetches a line a tick, ten a turn, and the
// dispatcher leaves its line number where the fetch put it. Walked apart
// from the loop for its plain lines, the turn must end as the loop ends it,
// with header and block lines still run as text.
TEST(CompiledLines, DeadUnitsFetchAsBefore) {
    struct Program {
        std::vector<std::string> lines;
        int from;  // the line number the turns start at
    };
    const Program programs[] = {
        {{"beep", "turn left"}, 1},
        {{"; a comment", "", "move forward"}, 1},
        {{"beep", "turn left"}, 5},  // past the end: the fetch starts again at the top
        {{"beep"}, 0},
        {{"; c", "name Ghost"}, 1},
        {{"beep", "author Nobody"}, 2},
        {{"if bump barrier then", "beep"}, 1},
        {{"", "; nothing but comments"}, 1},
    };
    struct Seen {
        int lineNumber, ifDepth;
        std::string name, author;
        uint64_t lines;
        bool operator==(const Seen&) const = default;
    };
    for (bool oneCommand : {false, true}) {
        for (const Program& program : programs) {
            SCOPED_TRACE(program.lines[0] + " from line " + std::to_string(program.from) +
                         (oneCommand ? ", one command a click" : ""));
            auto run = [&](bool compiled) {
                test::TestBattle b;
                b.useSlots(1);
                b.ctx.state.currentUnit = 1;
                b.ctx.compiledLines = compiled;
                b.ctx.settings.oneCommandPerClick = oneCommand;
                Unit& u = b.ctx.units[1];
                u.dead = 1;
                u.lineNumber = static_cast<int16_t>(program.from);
                for (size_t k = 0; k < program.lines.size(); ++k) u.programLines[k + 1] = program.lines[k];
                std::vector<Seen> seen;
                for (int turn = 0; turn < 3; ++turn) {
                    read_code(b.ctx);
                    seen.push_back({u.lineNumber, u.ifDepth, u.name, u.author, b.ctx.linesDispatched});
                }
                return seen;
            };
            EXPECT_TRUE(run(true) == run(false));
        }
    }
}

}  // namespace
}  // namespace mandibax
