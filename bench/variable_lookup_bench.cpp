// Cost of the value lookup that line preparation makes for every word of a
// line holding "~" or "#".
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "base/battle_context.h"
#include "interpreter/variables.h"

namespace {

using namespace mandibax;

// Every slot up to kMaxUnits is made alive, with x at 13 times the slot (slot 3 at 39) and an
// iffCode of "4109" plus the slot's last digit (slot 10 gets "41090"); unit 1 is current and holds
// "42" in vars[1]. The one value string is reused by every lookup.
void lookup_words(benchmark::State& state, std::initializer_list<std::string_view> words) {
    BattleContext ctx;
    ctx.state.currentUnit = 1;
    for (int s = 1; s <= kMaxUnits; ++s) {
        ctx.units[s].dead = 0;
        ctx.units[s].x = static_cast<int16_t>(13 * s);
        ctx.units[s].iffCode = "4109" + std::to_string(s % 10);
    }
    ctx.units[1].vars[1] = "42";
    std::string value;
    for (auto _ : state) {
        for (std::string_view w : words) {
            bool found = lookup_variable(ctx, w, value);
            benchmark::DoNotOptimize(found);
            benchmark::DoNotOptimize(value.data());
        }
    }
    // Counts words rather than iterations, so the reported rate is lookups per second.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(words.size()));
}

void BM_LookupPlainWords(benchmark::State& state) {
    lookup_words(state, {"if", "value", "then", "move", "forward", ">"});
}
void BM_LookupVariables(benchmark::State& state) {
    lookup_words(state, {"~v1", "#cur_fuel", "#scan", "#damset2", "#x_pos", "#unknown"});
}
void BM_LookupNearestEnemy(benchmark::State& state) { lookup_words(state, {"#enemy_x"}); }

BENCHMARK(BM_LookupPlainWords);
BENCHMARK(BM_LookupVariables);
BENCHMARK(BM_LookupNearestEnemy);

}  // namespace
