// The program check behind the editor's "&Verify" and its colouring: faulty
// programs with the line and message each gives, the supplied samples clean,
// and a checked program that runs without a recognition message in debug mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/program_file.h"
#include "engine/start_sequence.h"
#include "interpreter/program_check.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

using namespace finding_text;

// Ends every line with "\r\n", the last one included, so {"a", "b"} gives "a\r\nb\r\n" and an
// empty list gives "".
std::string lines_of(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return text;
}

// Builds the programs that pass a limit, such as 51 nested openings or 2001 lines; zero or fewer
// times gives "".
std::string repeated(const std::string& line, int times) {
    std::string text;
    for (int k = 0; k < times; ++k) text += line + "\r\n";
    return text;
}

// Joins with no separator, so the caller puts the blank inside the word: " ~v2" taken 120 times
// adds 120 words after "assign v1".
std::string repeated_words(const std::string& word, int times) {
    std::string text;
    for (int k = 0; k < times; ++k) text += word;
    return text;
}

// An error finding (information false) whose message is the fixed head followed by an optional
// tail, such as the offending line or label.
ProgramFinding fault(int line, std::string_view head, const std::string& tail = {}) {
    return ProgramFinding{line, false, std::string(head) + tail};
}

// Renders findings one per line as "<line> <message>", with " (i) " marking information findings,
// so that a mismatch shows as readable text.
std::string described(const std::vector<ProgramFinding>& findings) {
    std::string out;
    for (const ProgramFinding& f : findings)
        out += std::to_string(f.line) + (f.information ? " (i) " : " ") + f.message + "\n";
    return out;
}

// directory_iterator gives no set order, so the list is sorted to keep runs alike.
std::vector<std::string> sample_sources() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(MANDIBAX_SOURCE_DIR "/content/sources"))
        if (entry.path().extension() == ".zai") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// In "if ammo is < 150 then turn left" the condition is read over the 20 characters that "if fuel
// is < 50 then" spans, which ends at "the". That leaves "n turn left" as the command. Each "if
// value 1 = 1 then" has six words, so 16 openings hold 96 and the 17th reaches 102. With 2001
// "turn left" lines, the blank and comment on 2002 and 2003 go unreported and the command on 2004
// is found.
TEST(ProgramCheck, FaultyProgramsGiveTheirLineAndMessage) {
    // Each case has a description, the program text and the findings expected, in order.
    const struct {
        const char* what;
        std::string text;
        std::vector<ProgramFinding> expected;
    } cases[] = {
        {"misspelt command", lines_of({"name Bug", "mve forward"}), {fault(2, kUnrecognized, "mve forward")}},
        {"misspelt command after a condition", lines_of({"if shield is up then lower sheild"}),
         {fault(1, kUnrecognized, "lower sheild")}},
        {"command after a compared condition", lines_of({"if fuel is < 50 then trun left"}),
         {fault(1, kUnrecognized, "trun left")}},
        {"three-digit number breaks the layout", lines_of({"if ammo is < 150 then turn left"}),
         {fault(1, kUnrecognized, "n turn left")}},
        {"unknown condition", lines_of({"turn left", "If Sheld is up then raise shield"}),
         {fault(2, kUnknownCondition, "If Sheld is up then raise shield")}},
        {"if without then", lines_of({"if shield is up raise shield"}),
         {fault(1, kIfMissingThen, "if shield is up raise shield")}},
        {"a name holding \"if\" is an if without then, as debug mode says", lines_of({"name Swiftie"}),
         {fault(1, kIfMissingThen, "name swiftie")}},
        {"if on a variable without value", lines_of({"turn left", "if ~v1 > 3 then turn left"}),
         {fault(2, kIfMissingValue)}},
        {"comment that debug mode takes for one", lines_of({"turn left", "; if ~v1 is big, run"}),
         {fault(2, kCommentIfMissingValue)}},
        {"goto and gosub to missing labels", lines_of({"top:", "goto nowhere", "gosub Away", "goto top"}),
         {fault(2, kMissingLabel, "nowhere"), fault(3, kMissingLabel, "away")}},
        {"label written with a blank before its colon", lines_of({"top :", "goto top"}),
         {fault(2, kMissingLabel, "top")}},
        {"end if with no block open", lines_of({"turn left", "end if"}), {fault(2, kEndIfWithoutBlock)}},
        {"block closed twice", lines_of({"if shield is up then", "lower shield", "end if", "endif"}),
         {fault(4, kEndIfWithoutBlock)}},
        {"block never closed", lines_of({"turn left", "if shield is up then", "lower shield"}),
         {fault(2, kBlockNotClosed)}},
        {"blocks left open at a label", lines_of({"if facing north then", "if shield is up then", "start:", "goto start"}),
         {fault(1, kBlockClosedByLabel, "3"), fault(2, kBlockClosedByLabel, "3")}},
        {"more than 50 blocks open",
         repeated("if facing north then", 51) + repeated("end if", 51),
         {fault(51, kTooDeep), fault(102, kEndIfWithoutBlock)}},
        {"\"if value\" 17 blocks deep holds more than 100 words",
         repeated("if value 1 = 1 then", 17) + repeated("end if", 17), {fault(17, kFailsWhenRun)}},
        {"division by zero", lines_of({"math v1 = 4 / 0", "math v1 = 4 / 2"}), {fault(1, kFailsWhenRun)}},
        {"more than 100 words", lines_of({"turn left", "assign v1" + repeated_words(" ~v2", 120)}),
         {fault(2, kTooManyWords)}},
        {"assignment to no variable", lines_of({"assign x1 5", "math q = 1 + 2", "assign v1 7"}),
         {fault(1, kNotAVariable, "x1"), fault(2, kNotAVariable, "q")}},
        {"variable words that name none", lines_of({"assign v1 ~w1", "if value #cur_fule > 3 then turn left"}),
         {fault(1, kUnknownVariable, "~w1"), fault(2, kUnknownSystemVariable, "#cur_fule")}},
        {"inside a block with an unknown condition only the opening line is told",
         lines_of({"if sheld is up then", "lower shield", "end if"}),
         {fault(1, kUnknownCondition, "if sheld is up then")}},
        {"lines past 2001 never run", repeated("turn left", 2001) + lines_of({"", "; the end", "move forward"}),
         {fault(2004, kNeverRuns)}},
        {"a label on line 2001 is not found",
         lines_of({"goto last"}) + repeated("turn left", 1999) + lines_of({"last:"}),
         {fault(1, kMissingLabel, "last")}},
        {"the password line is information",
         lines_of({"name Safe", "password Sesame", "turn left"}),
         {ProgramFinding{2, true, std::string(kPassword)}}},
    };
    // One checker serves every case, so a finding from one text must not carry into the next.
    ProgramChecker checker;
    for (const auto& c : cases) EXPECT_EQ(described(checker.check(c.text)), described(c.expected)) << c.what;
}

// Even the empty text and a text without a final line end must give no finding.
TEST(ProgramCheck, CorrectProgramsAreClean) {
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"no final line end", "turn left"},
        {"every kind of line",
         lines_of({"; comment", "   ", "name Tester", "author Someone", "queen", "iff code team", "top:",
                   "scan forward", "if scan found enemy then fire weapon", "if missile ready then launch missile",
                   "if value ~v1 >= #cur_fuel then assign v1 0", "assign h1 ~h2", "math v2 = ~v2 + 1",
                   "cmath v3 = abs(~v1) * 2", "if damage is > 50 then raise shield",
                   "if x coordinate is < 5 then turn right", "if facing north then if shield is down then raise shield",
                   "data link resource fuel 10", "set grenade fuse 3", "generate random",
                   "if random is 2 then gosub sub", "goto top", "sub:", "return"})},
        {"blocks opened and closed",
         lines_of({"if shield is up then", "if facing north then", "lower shield", "end if", "endif", "goto top",
                   "top:"})},
        {"gosub to the label just above", lines_of({"sub:", "gosub sub"})},
        {"tab-indented command", lines_of({"\tmove forward"})},
    };
    ProgramChecker checker;
    for (const auto& c : cases) EXPECT_EQ(described(checker.check(c.text)), "") << c.what;
}

// Requiring at least ten files keeps the test from passing with an empty or missing folder.
TEST(ProgramCheck, SuppliedSamplesAreClean) {
    ProgramChecker checker;
    std::vector<std::string> samples = sample_sources();
    ASSERT_GE(samples.size(), 10u);
    for (const std::string& file : samples) EXPECT_EQ(described(checker.check(test::read_file(file))), "") << file;
}

// What the check passes, the battle runs without a recognition message, and
// what it reports, the battle's debug mode reports too.
TEST(ProgramCheck, AgreesWithTheDebugTraceOfARealBattle) {
    // Each program is paired with whether the check should find it clean. The four faulty ones
    // repeat faults from the first test inside "top:" and "goto top", so the faulty line runs
    // again and again.
    std::vector<std::pair<std::string, bool>> programs;
    for (const std::string& file : sample_sources()) programs.push_back({test::read_file(file), true});
    programs.push_back({lines_of({"top:", "mve forward", "goto top"}), false});
    programs.push_back({lines_of({"top:", "if shield is down then raise sheild", "goto top"}), false});
    programs.push_back({lines_of({"top:", "turn left", "if ~v1 > 3 then turn left", "goto top"}), false});
    programs.push_back({lines_of({"top:", "name Swiftie", "goto top"}), false});

    ProgramChecker checker;
    const std::string folder = test::make_supplied_folder();
    for (const auto& [source, clean] : programs) {
        // Debug mode traces only what runs after "debug on".
        const std::string text = "debug on\r\n" + source;
        // The checked text is the same as the text run, "debug on" included, so line numbers match
        // and the extra line must itself pass.
        EXPECT_EQ(checker.check(text).empty(), clean) << source;
        test::TestBattle b;
        test::load_startup(b.ctx, folder);
        std::string error;
        ASSERT_TRUE(write_program_file(folder + "/checked.ai", text, error)) << error;
        b.ctx.settings.viewMode = ViewMode::TextMode;
        // A click limit of 400 keeps each battle short while the looped lines still run.
        b.ctx.settings.clickLimit = 400;
        b.ctx.settings.debugMarked = true;
        b.ctx.settings.markedUnit = 1;
        b.ctx.state.battleList[0] = "checked.ai";
        b.ctx.state.battleList[1] = "wanderer.ai";
        b.ctx.state.unitCount = 2;
        start_battle(b.ctx);
        ASSERT_GT(b.ctx.state.clicks, 0) << source;
        EXPECT_EQ(b.ctx.debugBuffer.find("???") == std::string::npos, clean) << source << b.ctx.debugBuffer;
    }
}

// conditionLength counts the characters through the last "then", leading blanks included. For
// example, "  If  shield\tis up then" is 23 characters, and two chained conditions give 20 + 1 +
// 22 = 43. An unknown condition gives 0. blockWord is set for a lone opening "if ... then" and for
// "end if".
TEST(ProgramCheck, ReadsOneLineAsTheDispatcherDoes) {
    using Kind = LineReading::Kind;
    // Fields mirror LineReading: what kind of line, how long its condition part is, whether it
    // opens or closes a block, and whether it is recognised.
    const struct {
        std::string line;
        Kind kind;
        size_t conditionLength;
        bool blockWord;
        bool recognized;
    } cases[] = {
        {"move forward", Kind::Statement, 0, false, true},
        {"mve forward", Kind::Statement, 0, false, false},
        {"if shield is up then raise shield", Kind::Statement, 20, false, true},
        {"  If  shield\tis up then  mve", Kind::Statement, 23, false, false},
        {"if fuel is < 50 then fire weapon", Kind::Statement, 20, false, true},
        {"if value ~v1 > #cur_fuel then turn left", Kind::Statement, 29, false, true},
        {"if facing north then if shield is down then raise shield", Kind::Statement, 43, false, true},
        {"if sheld is up then raise shield", Kind::Statement, 0, false, false},
        {"if facing north then", Kind::Statement, 20, true, true},
        {"end if", Kind::Statement, 0, true, true},
        {"name Hunter", Kind::Statement, 0, false, true},
        {"name Swift", Kind::Statement, 0, false, false},   // "if" without "then", says debug mode
        {"math v1 = 1+2", Kind::Statement, 0, false, true},
        {"scan forward", Kind::Statement, 0, false, true},
        {"goto nowhere", Kind::Statement, 0, false, true},
        {"; a comment", Kind::Comment, 0, false, true},
        {"   ", Kind::Blank, 0, false, true},
        {"top:", Kind::Label, 0, false, true},
    };
    ProgramChecker checker;
    for (const auto& c : cases) {
        LineReading r = checker.readLine(c.line);
        EXPECT_EQ(r.kind, c.kind) << c.line;
        EXPECT_EQ(r.conditionLength, c.conditionLength) << c.line;
        EXPECT_EQ(r.blockWord, c.blockWord) << c.line;
        EXPECT_EQ(r.recognized, c.recognized) << c.line;
    }
}

// Case does not matter ("~VZ", "#DamSet19"). A "~v" or "~h" word needs a character after it, a "#"
// word must name a known system variable, and a bare "v1" is no variable word at all.
TEST(ProgramCheck, VariableWordsAsTheLineSubstitutionKnowsThem) {
    const struct {
        const char* word;
        VariableKind kind;
    } cases[] = {
        {"~v1", VariableKind::Unit},   {"~VZ", VariableKind::Unit},     {"~h0", VariableKind::Team},
        {"#cur_fuel", VariableKind::System}, {"#DamSet19", VariableKind::System}, {"~w1", VariableKind::None},
        {"~v", VariableKind::None},    {"#nope", VariableKind::None},   {"v1", VariableKind::None},
    };
    ProgramChecker checker;
    for (const auto& c : cases) EXPECT_EQ(checker.variableKind(c.word), c.kind) << c.word;
}

}  // namespace
}  // namespace mandibax
