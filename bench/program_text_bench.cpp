// Program text work: enciphering and deciphering a long program, and the
// fetch walking blank and comment lines.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "bench/bench_game.h"
#include "editor/cipher.h"
#include "interpreter/line_fetch.h"

namespace mandibax::bench {
namespace {

// 3000 lines made of the supplied sample sources, CR LF between lines.
std::string long_program() {
    std::vector<std::string> lines;
    for (const char* name : {"wanderer", "hunter", "sniper", "grenadier", "queen"}) {
        std::ifstream f(std::string(MANDIBAX_SOURCE_DIR) + "/content/sources/" + name + ".zai");
        std::string l;
        while (std::getline(f, l)) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            lines.push_back(l);
        }
    }
    std::string text;
    for (int n = 0; n < 3000; ++n) {
        if (n > 0) text += "\r\n";
        text += lines.empty() ? "move forward" : lines[n % lines.size()];
    }
    return text;
}

void BM_Cipher3000Lines(benchmark::State& state) {
    const std::string plain = long_program();
    if (decipher(encipher(plain)) != plain) {
        state.SkipWithError("the cipher does not give the program back");
        return;
    }
    for (auto _ : state) {
        std::string cipher = encipher(plain);
        std::string back = decipher(cipher);
        benchmark::DoNotOptimize(back.data());
    }
    state.counters["program_bytes"] = static_cast<double>(plain.size());
}
BENCHMARK(BM_Cipher3000Lines)->Unit(benchmark::kMicrosecond);

// One command with 1000 blank and comment lines before it and 999 after:
// every tick of a turn walks the whole store to find it again.
void BM_FetchAroundOneCommand(benchmark::State& state) {
    BenchContext run;
    BattleContext& ctx = run.ctx;
    ctx.state.currentUnit = 1;
    ctx.settings.oneCommandPerClick = false;
    Unit& u = ctx.units[1];
    for (int n = 1; n <= kMaxLines; ++n) u.programLines[n] = n % 2 == 0 ? "   " : "  ; a comment";
    u.programLines[1001] = "generate random";
    u.dead = 0;
    u.damage = 0;
    u.lineNumber = 1;
    for (auto _ : state) read_code(ctx);
    state.counters["lines_per_s"] =
        benchmark::Counter(static_cast<double>(ctx.linesDispatched), benchmark::Counter::kIsRate);
    state.counters["stored_lines_walked_per_s"] = benchmark::Counter(
        static_cast<double>(ctx.linesDispatched) * kMaxLines, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FetchAroundOneCommand)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mandibax::bench
