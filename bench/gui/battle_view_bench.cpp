// A ten-unit battle at 1024x768 drawn into the battle view at the fastest
// pace: clicks per second, beside the same battle with the headless front end.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "display/gui/battle_frame.h"
#include "display/gui/battle_view_front_end.h"
#include "base/headless_front_end.h"
#include "engine/start_sequence.h"
#include "tests/gui/scenario_battle.h"

using namespace mandibax;

namespace {

// Qt keeps references to argc and argv, so they are static to outlive the application; the
// offscreen platform is chosen before construction unless the environment already names one, and
// the application is made once per process.
QApplication& application() {
    static int argc = 1;
    static char name[] = "mandibax-gui-bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

const std::string& folder() {
    static const std::string f = test::supplied_game_folder("bench");
    return f;
}

void run_battle(benchmark::State& state, bool drawn) {
    application();
    long long clicks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BattleContext ctx;
        HeadlessFrontEnd headless;
        BattleFrame frame(ctx);
        BattleViewFrontEnd view(ctx, frame);
        // The last pace step is the fastest; the frame and view are built in both benchmarks, so
        // only the front end chosen below differs between them.
        frame.setSpeedStep(static_cast<int>(std::size(kPaceSteps)) - 1);
        frame.resize(1100, 800);
        frame.show();
        ctx.frontEnd = drawn ? static_cast<FrontEnd*>(&view) : &headless;
        if (!test::prepare_scenario(ctx, folder(), "freeforall.scn", ViewMode::BirdsEye, 1)) {
            state.SkipWithError("freeforall.scn missing");
            return;
        }
        // Set after prepare_scenario so these values hold whatever the scenario set.
        ctx.settings.windowSize = 3;
        ctx.settings.showNames = true;
        state.ResumeTiming();
        start_battle(ctx);
        clicks += ctx.state.clicks;
    }
    // kIsRate divides the total by the elapsed time; clicks_per_battle divides it by the iteration
    // count.
    state.counters["clicks_per_second"] = benchmark::Counter(static_cast<double>(clicks), benchmark::Counter::kIsRate);
    state.counters["clicks_per_battle"] = static_cast<double>(clicks) / static_cast<double>(state.iterations());
}

void BM_TenUnitBattleInBattleView(benchmark::State& state) { run_battle(state, true); }
void BM_TenUnitBattleHeadless(benchmark::State& state) { run_battle(state, false); }

}  // namespace

// Wall-clock time is measured rather than the main thread's CPU time.
BENCHMARK(BM_TenUnitBattleInBattleView)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TenUnitBattleHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();
