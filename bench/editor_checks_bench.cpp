// The editor's checks: "&Try it" (a trial battle of 1000 clicks, which should
// answer within a second) and "&Verify" and the colouring on a long program.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "bench/bench_game.h"
#include "engine/trial_battle.h"
#include "interpreter/program_check.h"

namespace mandibax::bench {
namespace {

std::string sample_source(const std::string& name) {
    std::ifstream f(std::string(MANDIBAX_SOURCE_DIR) + "/content/sources/" + name + ".zai");
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Programs that keep going for the whole 1000 clicks against each other.
void BM_TrialBattle1000Clicks(benchmark::State& state) {
    BenchContext run;
    run.ctx.settings.clickLimit = 1000;
    run.ctx.settings.oneCommandPerClick = state.range(0) != 0;
    run.ctx.settings.mapFile = "open.map";
    const std::string program = sample_source("wanderer");
    int clicks = 0;
    for (auto _ : state) {
        TrialBattle trial = run_trial_battle(run.ctx, program, "mine.ai", "turret.ai");
        clicks = trial.clicks;
        benchmark::DoNotOptimize(trial.summary.data());
    }
    state.counters["clicks"] = clicks;
}
BENCHMARK(BM_TrialBattle1000Clicks)->ArgName("one_command")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 2001 lines made of the samples: the most a program runs.
std::string long_program() {
    std::string lines;
    for (const char* name : {"wanderer", "hunter", "sniper", "grenadier", "queen", "pack_leader"}) lines += sample_source(name);
    std::string text;
    int n = 0;
    for (size_t start = 0; n < 2001; ++n) {
        size_t end = lines.find('\n', start);
        if (end == std::string::npos) {
            start = 0;
            end = lines.find('\n');
        }
        text += lines.substr(start, end - start) + "\r\n";
        start = end + 1 < lines.size() ? end + 1 : 0;
    }
    return text;
}

void BM_Verify2001Lines(benchmark::State& state) {
    const std::string text = long_program();
    ProgramChecker checker;
    size_t findings = 0;
    for (auto _ : state) findings = checker.check(text).size();
    state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_Verify2001Lines)->Unit(benchmark::kMillisecond);

// What colouring a whole program costs: each line read on its own.
void BM_ReadEveryLine2001Lines(benchmark::State& state) {
    const std::string text = long_program();
    ProgramChecker checker;
    for (auto _ : state) {
        size_t start = 0;
        for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
            benchmark::DoNotOptimize(checker.readLine(std::string_view(text).substr(start, end - start)));
            start = end + 2;
        }
    }
}
BENCHMARK(BM_ReadEveryLine2001Lines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mandibax::bench
