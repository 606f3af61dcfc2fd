/*
 * Checks how parse_command_line splits arguments into its fields. Switch letters match in either
 * case, each switch takes the text up to the next switch with the arguments joined by blanks,
 * quotes keep switch-like text inside a value, and unknown switches are dropped.
 */
#include <gtest/gtest.h>

#include "settings/command_line.h"

namespace mandibax {
namespace {

TEST(CommandLine, SwitchesTakeTheTextUpToTheNextSwitch) {
    const struct {
        std::vector<std::string> args;
        std::string scenario, summary, movie, edit;
        bool help;
    } cases[] = {
        {{"/S:duel.scn", "/B:out.txt"}, "duel.scn", "out.txt", "", "", false},
        {{"/s:duel.scn", "/m:Battle.rec"}, "duel.scn", "", "Battle.rec", "", false},
        {{"/S:my", "duel.scn", "/B:a.txt"}, "my duel.scn", "a.txt", "", "", false},
        {{"/S:\"with /B: inside.scn\"", "/B:x"}, "with /B: inside.scn", "x", "", "", false},
        {{"/S:my duel.scn"}, "my duel.scn", "", "", "", false},
        {{"/?"}, "", "", "", "", true},
        {{"/E:prog.ai", "/?"}, "", "", "", "prog.ai", true},
        {{"/X:nothing"}, "", "", "", "", false},
    };
    for (const auto& c : cases) {
        CommandLine line = parse_command_line(c.args);
        // Each field is checked separately, and the first argument labels any failure.
        EXPECT_EQ(line.scenariofile, c.scenario) << c.args[0];
        EXPECT_EQ(line.battlerecord, c.summary) << c.args[0];
        EXPECT_EQ(line.movierecord, c.movie) << c.args[0];
        EXPECT_EQ(line.openeditfile, c.edit) << c.args[0];
        EXPECT_EQ(line.help, c.help) << c.args[0];
    }
}

// Entry 0 is the title, entry 1 a blank line, and entry 7 describes the help switch.
TEST(CommandLine, HelpBoxLines) {
    EXPECT_STREQ(kCommandLineHelp[0], "MANDIBAX.EXE");
    EXPECT_STREQ(kCommandLineHelp[1], "");
    EXPECT_STREQ(kCommandLineHelp[7], "/?  this help dialog");
}

}  // namespace
}  // namespace mandibax
