// The arena setup: the map read into the grid, the strategy node placed, units
// put on their start cells and the arena drawn.
#pragma once

#include "base/battle_context.h"

namespace mandibax {

// Sets up the arena for the next battle; leaves running at 0 on failure or cancel.
void map(BattleContext& ctx);

}  // namespace mandibax
