// A temporary game folder for the benchmarks, made the way mandibax-cli makes
// its own, and a context over it with the start-up settings loaded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/battle_context.h"
#include "base/headless_front_end.h"

namespace mandibax::bench {

// The ten supplied sample programs of the standard battle.
extern const std::vector<std::string> kSamplePrograms;

// The folder, made once per process and removed at exit.
const std::string& bench_game_folder();

// A context with the headless front end, start-up settings loaded from the
// game folder and a fixed seed.
struct BenchContext {
    BenchContext();
    HeadlessFrontEnd frontEnd;
    BattleContext ctx;
};

// The standard battle set up in `ctx`: the first `units` samples on open.map,
// Text Mode, the given click limit and click rule.
void set_up_battle(BattleContext& ctx, int units, int clickLimit, bool oneCommandPerClick);

// Peak resident memory of the process so far, in MiB.
double peak_resident_mi_b();

}  // namespace mandibax::bench
