// Programs written to break the interpreter still let the battle run to its
// click limit, in both click modes.
#include <gtest/gtest.h>

#include "editor/program_file.h"
#include "engine/start_sequence.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

std::string repeated(const std::string& line, int times) {
    std::string text;
    for (int k = 0; k < times; ++k) text += line + "\r\n";
    return text;
}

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
    for (bool oneCommandPerClick : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (oneCommandPerClick ? "" : ", smart clicks"));
            test::TestBattle b;
            b.ctx.path = test::make_temp_folder();
            std::string path = b.ctx.path + "/hostile.ai";
            std::string error;
            ASSERT_TRUE(write_program_file(path, c.text, error)) << error;
            b.ctx.settings.clickLimit = 30;
            b.ctx.settings.oneCommandPerClick = oneCommandPerClick;
            b.ctx.settings.viewMode = ViewMode::TextMode;
            b.ctx.state.battleList[0] = path;
            b.ctx.state.battleList[1] = path;
            start_battle(b.ctx);
            EXPECT_EQ(b.ctx.state.clicks, 30);
            EXPECT_TRUE(b.frontEnd.messages.empty()) << b.frontEnd.messages.front();
            EXPECT_NE(b.ctx.state.summary.find("Battle Results:"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace mandibax
