// The editor's trial battle: the unsaved text runs against an opponent on a
// copy of the settings, the same way every time, and the game folder is left
// as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "editor/program_file.h"
#include "engine/trial_battle.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

namespace fs = std::filesystem;

// Every file of the folder with its content.
std::map<std::string, std::string> snapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[entry.path().string()] = test::read_file(entry.path().string());
    return files;
}

const char* const kProgram =
    "name Trialist\r\n"
    "top:\r\n"
    "scan forward\r\n"
    "if scan found enemy then fire weapon\r\n"
    "move forward\r\n"
    "if bump barrier then turn right\r\n"
    "goto top";

TEST(TrialBattle, RunsTheUnsavedTextAndLeavesTheGameFolderAlone) {
    test::TestBattle b;
    test::load_startup(b.ctx, test::make_supplied_folder());
    b.ctx.settings.recordBattle = true;          // the trial never records
    b.ctx.settings.viewMode = ViewMode::FollowCam;
    const auto before = snapshot(b.ctx.path);

    b.ctx.settings.mapFile = "MAZE.MAP";
    TrialBattle first = run_trial_battle(b.ctx, kProgram, "trial.ai", "wanderer.ai");
    EXPECT_TRUE(first.messages.empty()) << first.messages.front();
    EXPECT_NE(first.summary.find("Trialist"), std::string::npos);
    EXPECT_NE(first.results.find("Place"), std::string::npos);
    EXPECT_NE(first.summary.find(first.results), std::string::npos);
    // No settings grid, and nothing of the trial's own folder.
    EXPECT_EQ(first.summary.find("Starting ammo:"), std::string::npos);
    EXPECT_EQ(first.summary.find("mandibax-trial"), std::string::npos);
    EXPECT_GT(first.clicks, 0);
    EXPECT_LE(first.clicks, kTrialClickLimit);
    EXPECT_EQ(snapshot(b.ctx.path), before);
    // The player's own settings are untouched.
    EXPECT_TRUE(b.ctx.settings.recordBattle);
    EXPECT_EQ(b.ctx.settings.viewMode, ViewMode::FollowCam);

    // A fixed seed: the same battle every time.
    TrialBattle again = run_trial_battle(b.ctx, kProgram, "trial.ai", "wanderer.ai");
    EXPECT_EQ(again.summary, first.summary);
}

TEST(TrialBattle, ClickLimitOfTheSettingsOrTheTrialsOwn) {
    test::TestBattle b;
    test::load_startup(b.ctx, test::make_supplied_folder());
    // Two units turning on the spot with fuel for far longer than any limit.
    const char* const circler = "top:\r\nturn left\r\ngoto top";
    std::string error;
    ASSERT_TRUE(write_program_file(b.ctx.path + "/circler.ai", circler, error)) << error;
    b.ctx.settings.startFuel = 30000;
    for (const auto& [limit, expected] : {std::pair{0, kTrialClickLimit}, std::pair{40, 40},
                                          std::pair{kTrialClickLimit + 1, kTrialClickLimit}}) {
        b.ctx.settings.clickLimit = limit;
        TrialBattle t = run_trial_battle(b.ctx, circler, "circler.ai", "circler.ai");
        EXPECT_EQ(t.clicks, expected) << limit;
    }
}

TEST(TrialBattle, MissingOpponentIsToldNotFatal) {
    test::TestBattle b;
    test::load_startup(b.ctx, test::make_supplied_folder());
    TrialBattle t = run_trial_battle(b.ctx, kProgram, "trial.ai", "nobody.ai");
    ASSERT_EQ(t.messages.size(), 1u);
    EXPECT_EQ(t.messages[0].rfind("A.I. File corruption detected or file not found: ", 0), 0u) << t.messages[0];
    EXPECT_EQ(t.clicks, 0);
}

}  // namespace
}  // namespace mandibax
