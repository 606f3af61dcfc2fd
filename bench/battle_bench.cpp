// Whole battles, tournaments and the click loop at scale, as mandibax-cli runs
// them: figures are ZAICL lines and clicks per second and the peak resident
// memory of the process.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_game.h"
#include "engine/click_loop.h"
#include "engine/start_sequence.h"
#include "engine/tournament_run.h"
#include "settings/tournament.h"

namespace mandibax::bench {
namespace {

void report_work(benchmark::State& state, uint64_t lines, uint64_t clicks) {
    using benchmark::Counter;
    state.counters["lines_per_s"] = Counter(static_cast<double>(lines), Counter::kIsRate);
    state.counters["clicks_per_s"] = Counter(static_cast<double>(clicks), Counter::kIsRate);
    state.counters["lines_per_iter"] =
        Counter(static_cast<double>(lines), Counter::kAvgIterations);
    state.counters["clicks_per_iter"] =
        Counter(static_cast<double>(clicks), Counter::kAvgIterations);
    state.counters["peak_rss_MiB"] = peak_resident_mi_b();
}

// The standard battle: the ten samples on open.map, click limit 5000, fixed
// seed, Text Mode; argument 1 turns "One click, one command." on.
void BM_StandardBattle(benchmark::State& state) {
    const bool oneCommand = state.range(0) != 0;
    uint64_t lines = 0, clicks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<BenchContext>();
        set_up_battle(run->ctx, 10, 5000, oneCommand);
        state.ResumeTiming();
        start_battle(run->ctx);
        lines += run->ctx.linesDispatched;
        clicks += run->ctx.clicksRun;
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    report_work(state, lines, clicks);
}
BENCHMARK(BM_StandardBattle)->ArgName("one_command")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 100 entrants: ten groups of ten, then the final of the ten winners; the
// settings of a fresh game folder (no click limit); argument 1 turns "One
// click, one command." on.
void BM_Tournament100(benchmark::State& state) {
    const bool oneCommand = state.range(0) != 0;
    std::vector<std::string> entrants;
    for (int k = 0; k < 100; ++k) entrants.push_back(kSamplePrograms[k % kSamplePrograms.size()]);
    uint64_t lines = 0, clicks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<BenchContext>();
        run->ctx.settings.oneCommandPerClick = oneCommand;
        std::string refusal = write_tournament_entrants(run->ctx, entrants, false);
        if (!refusal.empty()) {
            state.SkipWithError(refusal.c_str());
            break;
        }
        state.ResumeTiming();
        run_tournament(run->ctx);
        lines += run->ctx.linesDispatched;
        clicks += run->ctx.clicksRun;
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    report_work(state, lines, clicks);
}
BENCHMARK(BM_Tournament100)->ArgName("one_command")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The click loop alone, driven for a fixed number of clicks whatever the end
// conditions say (a battle of one unit would otherwise end at once): cost per
// unit and per click should stay flat.
void BM_ClickScaling(benchmark::State& state) {
    const int units = static_cast<int>(state.range(0));
    const int clickCount = static_cast<int>(state.range(1));
    BenchContext base;
    set_up_battle(base.ctx, units, 1, false);
    start_battle(base.ctx);  // loads the programs and the arena, runs one click
    initialise_battle(base.ctx);
    uint64_t lines = 0, clicks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto ctx = std::make_unique<BattleContext>(base.ctx);
        ctx->linesDispatched = ctx->clicksRun = 0;
        state.ResumeTiming();
        for (int c = 0; c < clickCount; ++c) run_click(*ctx);
        lines += ctx->linesDispatched;
        clicks += ctx->clicksRun;
        state.PauseTiming();
        ctx.reset();
        state.ResumeTiming();
    }
    report_work(state, lines, clicks);
    state.counters["unit_clicks_per_s"] = benchmark::Counter(
        static_cast<double>(units) * static_cast<double>(clicks), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ClickScaling)
    ->ArgNames({"units", "clicks"})
    ->ArgsProduct({{1, 5, 10}, {1000, 10000}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mandibax::bench
