// The worst battles hostile programs can make within the bounds: ten units
// of the same hostile program, 1000 clicks, smart clicks (ten lines a turn).
// Figures: milliseconds per battle and per click, peak resident memory.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_game.h"
#include "base/file_limits.h"
#include "editor/program_file.h"
#include "engine/start_sequence.h"
#include "interpreter/text_bounds.h"

namespace mandibax::bench {
namespace {

std::string times(const std::string& piece, size_t n) {
    std::string text;
    for (size_t k = 0; k < n; ++k) text += piece;
    return text;
}

// A "cmath" line as long as a line may be, all of it one flat sum.
std::string longest_sum() {
    std::string line = "cmath v1 = 1";
    while (line.size() + 2 <= kMaxLineText) line += "+1";
    return line;
}

// The hostile programs. Each loops without ever acting, so every turn runs
// ten lines and no unit dies.
struct Hostile {
    const char* name;
    std::string program;
};

std::vector<Hostile> hostile_programs() {
    std::vector<Hostile> h;
    // The longest expression, evaluated on every line.
    h.push_back({"longest_cmath", "top:\r\n" + times(longest_sum() + "\r\n", 8) + "goto top\r\n"});
    // A value doubling at every line until the bound stops it, then every
    // line fails at the bound.
    h.push_back({"doubling_values", "assign v1 x\r\ntop:\r\nassign v1 ~v1 ~v1\r\ngoto top\r\n"});
    // A full value substituted into a line of 100 words that fails at the bound.
    {
        std::string grow = "assign v1 " + std::string(kMaxLineText - 20, 'z') + "\r\n";
        std::string words = "assign v2" + times(" ~v1", 99);
        h.push_back({"substitution_past_bound", grow + "top:\r\n" + times(words + "\r\n", 8) + "goto top\r\n"});
    }
    // Jumps to a label behind as much long text as a program file holds: every
    // jump walks all of it.
    {
        std::string filler = "x" + std::string(kMaxLineText - 1, ' ') + "\r\n";
        std::string text = "top:\r\ngoto end\r\n";
        const size_t room = kMaxPlainProgramBytes - 64;
        while (text.size() + filler.size() < room) text += filler;
        h.push_back({"label_search", text + "end:\r\ngoto end\r\n"});
    }
    // Expressions nested to the bound, and past it.
    {
        const int depth = kMaxExpressionNesting - 2;
        std::string deep = "cmath v1 = " + times("(", depth) + "1" + times(")", depth);
        std::string deeper = "cmath v1 = " + times("abs(", 400) + "1" + times(")", 400);
        h.push_back({"deep_nesting", "top:\r\n" + times(deep + "\r\n" + deeper + "\r\n", 4) + "goto top\r\n"});
    }
    // Block prefixes as long as the bound allows, re-tested on every line.
    {
        std::string open = "if value 1 = 1 " + std::string(kMaxLineText / 6, 'q') + " then\r\n";
        h.push_back({"long_block_prefixes", "top:\r\n" + times(open, 5) + times("assign v1 1\r\n", 8) + "goto top\r\n"});
    }
    return h;
}

void BM_HostileBattle(benchmark::State& state) {
    static const std::vector<Hostile> programs = hostile_programs();
    const Hostile& hostile = programs[static_cast<size_t>(state.range(0))];
    state.SetLabel(hostile.name);
    const std::string file = std::string("hostile_") + hostile.name + ".ai";
    std::string error;
    if (!write_program_file(bench_game_folder() + "/" + file, hostile.program, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    uint64_t clicks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<BenchContext>();
        set_up_battle(run->ctx, 10, 1000, false);
        for (auto& entry : run->ctx.state.battleList) entry = file;
        run->ctx.settings.startFuel = 30000;   // nobody runs dry before the click limit
        state.ResumeTiming();
        start_battle(run->ctx);
        clicks += run->ctx.clicksRun;
        if (!run->frontEnd.messages.empty()) state.SkipWithError(run->frontEnd.messages.front().c_str());
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    using benchmark::Counter;
    state.counters["clicks_per_iter"] = Counter(static_cast<double>(clicks), Counter::kAvgIterations);
    state.counters["ms_per_click"] =
        Counter(static_cast<double>(clicks) / 1000.0, Counter::kIsRate | Counter::kInvert);
    state.counters["peak_rss_MiB"] = peak_resident_mi_b();
}
BENCHMARK(BM_HostileBattle)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace mandibax::bench
