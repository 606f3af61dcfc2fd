// Every supplied scenario, fought headless with a fixed seed and clock as
// `mandibax-cli --seed 1 /S:SCENARIO /M:RECORDING` fights it, gives the
// summary and the recording held in tests/golden/battles. A change of any
// rule shows up here as a diff for a person to review. After a deliberate
// change, write the new texts with
//   MANDIBAX_REGENERATE_GOLDEN=1 build/tests/core-tests --gtest_filter='Scenarios/GoldenBattle.*'
// and commit them with the change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/start_sequence.h"
#include "settings/scenario.h"
#include "tests/golden_support.h"

namespace mandibax {
namespace {

constexpr uint32_t kSeed = 1;
constexpr std::time_t kClock = 1765000000;  // a fixed moment for the dates and times written

std::vector<std::string> supplied_scenarios() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(MANDIBAX_BUILD_CONTENT_DIR))
        if (entry.path().extension() == ".scn") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string golden_path(const std::string& name) {
    return std::string(MANDIBAX_SOURCE_DIR) + "/tests/golden/battles/" + name;
}

// Compares `actual` with the golden file (kept byte for byte, CR LF and
// all), or writes it when regenerating.
void expect_golden_bytes(const std::string& name, const std::string& actual) {
    if (std::getenv("MANDIBAX_REGENERATE_GOLDEN")) {
        std::filesystem::create_directories(std::filesystem::path(golden_path(name)).parent_path());
        test::write_file(golden_path(name), actual);
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(golden_path(name)))
        << "no golden " << name << ": regenerate (see the top of this file)";
    if (actual == test::read_file(golden_path(name))) return;
    std::string path = test::make_temp_folder() + "/" + name;
    test::write_file(path, actual);
    ADD_FAILURE() << "differs from golden " << name << "; actual written to " << path
                  << "; compare with diff, or regenerate after a deliberate change";
}

class GoldenBattle : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenBattle, SummaryAndRecordingAsHeld) {
    const std::string name = GetParam();
    const std::string folder = test::make_supplied_folder();
    test::TestBattle run;
    run.frontEnd.labelsShown = false;   // as mandibax-cli runs
    BattleContext& ctx = run.ctx;
    test::load_startup(ctx, folder);
    ctx.random.setFixedSeed(kSeed);
    ctx.clock = [] { return kClock; };
    ctx.scenariofile = name + ".scn";
    ctx.movierecord = name + ".rec";
    ctx.settings.recordBattle = true;
    ctx.settings.recordFile = ctx.movierecord;
    ASSERT_TRUE(load_scenario(ctx, ctx.scenariofile));
    ctx.settings.viewMode = ViewMode::TextMode;

    start_battle(ctx);

    ASSERT_GT(ctx.state.battleNumber, 0) << "the battle did not run";
    EXPECT_TRUE(run.frontEnd.messages.empty()) << run.frontEnd.messages.front();
    expect_golden_bytes(name + ".summary.txt", ctx.state.summary);
    expect_golden_bytes(name + ".rec", test::read_file(folder + "/" + ctx.movierecord));
}

INSTANTIATE_TEST_SUITE_P(Scenarios, GoldenBattle, ::testing::ValuesIn(supplied_scenarios()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace mandibax
