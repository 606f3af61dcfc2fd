// The language reference (content/documents/help.md, shipped as help.rtf)
// cannot drift from the language: every example program in it is saved as a
// program file and loaded, and every line of it, and the command of every
// condition in it, runs through the interpreter with the debug trace on and
// must not be reported as a line the language does not know.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "editor/program_file.h"
#include "engine/click_loop.h"
#include "interpreter/line_fetch.h"
#include "interpreter/program_loader.h"
#include "tests/builtin_settings_values.h"
#include "tests/test_support.h"

namespace mandibax::test {
namespace {

struct Example {
    int sourceLine = 0;   // the line of help.md that opens the example
    std::string section;  // the title of the section it stands in
    std::vector<std::string> lines;
};

std::vector<std::string> source_lines(const std::string& path) {
    std::vector<std::string> lines;
    std::istringstream in(read_file(path));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string reference_path() { return MANDIBAX_SOURCE_DIR "/content/documents/help.md"; }

// The ```zaicl blocks of the reference.
std::vector<Example> examples() {
    std::vector<Example> found;
    const std::vector<std::string> lines = source_lines(reference_path());
    std::string section;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].starts_with("# ")) section = lines[i].substr(2);
        if (lines[i] != "```zaicl") continue;
        Example e;
        e.sourceLine = static_cast<int>(i) + 1;
        e.section = section;
        for (++i; i < lines.size() && lines[i] != "```"; ++i) e.lines.push_back(lines[i]);
        found.push_back(e);
    }
    return found;
}

// Everything the reference sets as code: `spans` and the lines of code blocks.
std::vector<std::string> code_texts() {
    std::vector<std::string> texts;
    bool inBlock = false;
    for (const std::string& line : source_lines(reference_path())) {
        if (line.starts_with("```")) {
            inBlock = !inBlock;
            continue;
        }
        if (inBlock) {
            texts.push_back(line);
            continue;
        }
        for (size_t open = line.find('`'); open != std::string::npos; open = line.find('`', open)) {
            size_t close = line.find('`', open + 1);
            if (close == std::string::npos) break;
            texts.push_back(line.substr(open + 1, close - open - 1));
            open = close + 1;
        }
    }
    return texts;
}

std::string lowered(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trimmed(const std::string& s) {
    size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

bool runs_as_code(const std::string& line) {
    std::string t = trimmed(line);
    return !t.empty() && t[0] != ';';
}

// The command parts of a line's conditions, innermost last: "if a then if b
// then c" gives "if b then c" and "c".
std::vector<std::string> command_parts(const std::string& line) {
    std::vector<std::string> parts;
    std::string rest = lowered(trimmed(line));
    while (rest.starts_with("if ")) {
        size_t then = rest.find(" then ");
        if (then == std::string::npos) break;
        rest = trimmed(rest.substr(then + 6));
        if (rest.empty()) break;
        parts.push_back(rest);
    }
    return parts;
}

// The debug records that say the language does not know a line.
std::vector<std::string> complaints(const std::string& trace) {
    std::vector<std::string> found;
    std::istringstream in(trace);
    for (std::string record; std::getline(in, record);)
        if (record.find("???") != std::string::npos || record.find("Unable to evaluate") != std::string::npos)
            found.push_back(record);
    return found;
}

constexpr int kScratchLine = 2001;   // the last line a program runs

// A two-unit battle on a closed arena in which unit 1, the marked unit,
// traces its program in debug mode and runs one line per turn. Unit 2 stands
// back to back with it, so the data link has someone to reach.
class ExampleBattle {
public:
    ExampleBattle() {
        t_.useSlots(2);
        BattleSettings& s = t_.ctx.settings;
        set_built_in_tuning(s);
        s.debugMarked = true;
        s.markedUnit = 1;
        s.oneCommandPerClick = true;
        s.soundEffects = false;
        ctx().state.tournamentSettings = 1;
        s.iffDisabled = false;
        ctx().units[2].heading = kSouth;
    }

    BattleContext& ctx() { return t_.ctx; }

    // Loads the example as the battle start does: a program file, read by open_ai.
    ::testing::AssertionResult load(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& l : lines) text += l + "\r\n";
        const std::string file = make_temp_folder() + "/example.ai";
        std::string error;
        if (!write_program_file(file, text, error)) return ::testing::AssertionFailure() << error;
        BattleContext& c = ctx();
        c.units[1].programPath = file;
        c.units[2].programPath.clear();
        c.redo = -1;
        c.state.running = 1;
        open_ai(c);
        if (c.state.running != 1 || c.state.unitCount != 1)
            return ::testing::AssertionFailure() << "the program did not load";
        for (size_t i = 0; i < lines.size(); ++i)
            if (c.units[1].programLines[i + 1] != lines[i])
                return ::testing::AssertionFailure() << "line " << i + 1 << " loaded as \""
                                                     << c.units[1].programLines[i + 1] << "\"";
        c.state.unitCount = 2;
        return ::testing::AssertionSuccess();
    }

    // Runs program line k of unit 1 as its turn; open blocks stay open
    // unless `alone`. Answers what the trace said against the line.
    std::vector<std::string> run(int k, bool alone) {
        BattleContext& c = ctx();
        freshUnits();
        Unit& u = c.units[1];
        if (alone) {
            u.ifDepth = 0;
            for (std::string& entry : u.ifStack) entry.clear();
        }
        u.lineNumber = static_cast<int16_t>(k);
        c.debugBuffer.clear();
        c.state.currentUnit = 1;
        read_code(c);
        return complaints(c.debugBuffer);
    }

    // Runs one text as a line of its own.
    std::vector<std::string> runText(const std::string& text) {
        ProgramLines& lines = ctx().units[1].programLines;
        lines[kScratchLine] = text;
        std::vector<std::string> said = run(kScratchLine, true);
        lines[kScratchLine].clear();
        return said;
    }

private:
    // Whatever the last line did (moved, died, overheated, used up its
    // fuel), the next one finds both units whole and in place.
    void freshUnits() {
        BattleContext& c = ctx();
        BattleState& st = c.state;
        for (auto& row : st.grid) row.fill(kCellEmpty);
        for (int r = 0; r < kMapRows; ++r) st.grid[r][0] = st.grid[r][kMapCols - 1] = kCellBarrier;
        for (int k = 0; k < kMapCols; ++k) st.grid[0][k] = st.grid[kMapRows - 1][k] = kCellBarrier;
        const int rows[3] = {0, 10, 11};
        for (int slot = 1; slot <= 2; ++slot) {
            Unit& u = c.units[slot];
            u.dead = 0;
            u.damage = 0;
            u.fuel = 2500;
            u.ammo = 30;
            u.burnRate = 1;
            u.shield = 0;
            u.cloaked = 0;
            u.heat = 0;
            u.cooldown = 0;
            u.missileInFlight = u.grenadeInFlight = 0;
            u.x = static_cast<int16_t>(10 * st.cellWidth);
            u.y = static_cast<int16_t>(rows[slot] * st.cellHeight);
            u.heading = slot == 1 ? kNorth : kSouth;
            st.grid[rows[slot]][10] = static_cast<int16_t>(slot);
        }
        c.units[1].debugOn = 1;
        st.running = 1;
    }

    TestBattle t_;
};

std::string label_of(const std::string& command) {
    for (const char* jump : {"goto ", "gosub "})
        if (command.starts_with(jump)) return trimmed(command.substr(std::string(jump).size()));
    return {};
}

// Every section that teaches commands (2.1 to 3.5) shows them in use.
TEST(HelpExamples, EverySectionOfCommandsHasAnExample) {
    std::vector<std::string> sections;
    for (const std::string& line : source_lines(reference_path()))
        if (line.starts_with("# 2.") || line.starts_with("# 3.")) sections.push_back(line.substr(2));
    ASSERT_EQ(sections.size(), 16u);
    const std::vector<Example> all = examples();
    for (const std::string& section : sections)
        EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const Example& e) { return e.section == section; }))
            << section;
}

TEST(HelpExamples, EveryExampleLoadsAndEveryLineIsKnown) {
    for (const Example& example : examples()) {
        SCOPED_TRACE("help.md line " + std::to_string(example.sourceLine));
        ExampleBattle battle;
        ASSERT_TRUE(battle.load(example.lines));
        const int count = static_cast<int>(example.lines.size());
        // In order, as the program runs, and each line alone (so that a
        // block's condition does not hide its lines).
        for (bool alone : {false, true})
            for (int k = 1; k <= count; ++k) {
                if (!runs_as_code(example.lines[k - 1])) continue;
                EXPECT_EQ(battle.run(k, alone), std::vector<std::string>())
                    << "example line " << k << ": " << example.lines[k - 1];
            }
        std::vector<std::string> labels;
        for (const std::string& line : example.lines)
            if (std::string t = lowered(trimmed(line)); t.ends_with(':')) labels.push_back(t.substr(0, t.size() - 1));
        for (const std::string& line : example.lines) {
            if (!runs_as_code(line)) continue;
            std::vector<std::string> commands = command_parts(line);
            for (const std::string& command : commands)
                EXPECT_EQ(battle.runText(command), std::vector<std::string>()) << "in: " << line;
            commands.push_back(lowered(trimmed(line)));
            for (const std::string& command : commands) {
                const std::string label = label_of(command);
                if (label.empty()) continue;
                EXPECT_NE(std::find(labels.begin(), labels.end(), label), labels.end())
                    << "no label " << label << " for: " << line;
            }
        }
    }
}

// The check above would pass on a runner that hears nothing: these lines
// must be caught, and their correct forms must not be.
TEST(HelpExamples, TheCheckCatchesWhatTheLanguageDoesNotKnow) {
    struct Case {
        std::vector<std::string> program;
        int line;
        bool complaint;
    };
    const Case cases[] = {
        {{"move forward"}, 1, false},
        {{"move forwrd"}, 1, true},
        {{"name Sniffer"}, 1, true},   // "if" inside a word, no "then"
        {{"name Rover"}, 1, false},
        {{"beep", "if ~v1 > 3 then beep"}, 1, true},   // reported on the line before
        {{"beep", "if value ~v1 > 3 then beep"}, 1, false},
        {{"cmath v1 = 5 / 0"}, 1, true},
        {{"cmath v1 = 5 / 2"}, 1, false},
        {{"if scan found enemy then if shield is up then"}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program[0]);
        ExampleBattle battle;
        ASSERT_TRUE(battle.load(c.program));
        EXPECT_EQ(!battle.run(c.line, true).empty(), c.complaint);
    }
    // A condition's command is checked on its own, whether the condition holds or not.
    ExampleBattle battle;
    ASSERT_TRUE(battle.load({"if scan found enemy then fire weapn"}));
    EXPECT_TRUE(battle.run(1, true).empty());
    EXPECT_FALSE(battle.runText(command_parts("if scan found enemy then fire weapn").back()).empty());
}

// Every phrase of the editor's word list (every command, condition, function,
// operator, variable and system variable) is given in the reference as code.
TEST(HelpExamples, TheReferenceGivesEveryPhraseOfTheLanguage) {
    const std::vector<std::string> code = code_texts();
    const std::vector<std::string> phrases = source_lines(MANDIBAX_SOURCE_DIR "/content/syntax.dat");
    ASSERT_GT(phrases.size(), 200u);
    for (const std::string& raw : phrases) {
        const std::string phrase = trimmed(raw);
        if (phrase.empty()) continue;
        const bool given = std::any_of(code.begin(), code.end(), [&](const std::string& text) {
            return text.find(phrase) != std::string::npos;
        });
        EXPECT_TRUE(given) << phrase;
    }
}

}  // namespace
}  // namespace mandibax::test
