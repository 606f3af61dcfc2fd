#include "interpreter/program_loader.h"

namespace mandibax {

// NOT BUILT YET: placeholder until the loader lands.
void open_ai(BattleContext& ctx) {
    int n = 0;
    for (int s = 1; s <= kMaxUnits; ++s)
        if (!ctx.units[s].programPath.empty()) n = s;
    ctx.state.unitCount = static_cast<int16_t>(n);
    ctx.redo = 0;
}

}  // namespace mandibax
