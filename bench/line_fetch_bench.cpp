// Turns of one unit whose program is short and followed by empty lines, so
// that every few lines the fetch walks the rest of the store to wrap.
#include <benchmark/benchmark.h>

#include "base/battle_context.h"
#include "interpreter/line_fetch.h"

namespace mandibax {
namespace {

void set_up_unit(BattleContext& ctx, int programLength, const char* tail) {
    ctx.state.currentUnit = 1;
    Unit& u = ctx.units[1];
    u.dead = 1;  // the dispatcher leaves the line number alone: every tick fetches
    for (int n = 1; n <= kMaxLines; ++n) u.programLines[n] = n <= programLength ? "" : tail;
    u.programLines[programLength] = "if shield is up then";
    ctx.settings.oneCommandPerClick = false;
}

// One turn whose every fetch walks 2000 empty lines to the first line.
void BM_TurnWrappingOverEmptyLines(benchmark::State& state) {
    BattleContext ctx;
    set_up_unit(ctx, 1, "");
    for (auto _ : state) {
        ctx.units[1].lineNumber = 2;
        ctx.units[1].ifDepth = 0;
        for (auto& e : ctx.units[1].ifStack) e.clear();
        read_code(ctx);
    }
}
BENCHMARK(BM_TurnWrappingOverEmptyLines);

// The same over lines of blanks and comments.
void BM_TurnWrappingOverComments(benchmark::State& state) {
    BattleContext ctx;
    set_up_unit(ctx, 1, "   ; a comment line");
    for (auto _ : state) {
        ctx.units[1].lineNumber = 2;
        ctx.units[1].ifDepth = 0;
        for (auto& e : ctx.units[1].ifStack) e.clear();
        read_code(ctx);
    }
}
BENCHMARK(BM_TurnWrappingOverComments);

// Fetch over 2000 empty lines, then ten line preparations of a block line.
void BM_PrepareTenLines(benchmark::State& state) {
    BattleContext ctx;
    set_up_unit(ctx, 1, "");
    ctx.units[1].programLines[1] = "if shield is up then";
    for (auto _ : state) {
        ctx.units[1].lineNumber = 1;
        ctx.units[1].ifDepth = 0;
        for (auto& e : ctx.units[1].ifStack) e.clear();
        read_code(ctx);
    }
}
BENCHMARK(BM_PrepareTenLines);

}  // namespace
}  // namespace mandibax

