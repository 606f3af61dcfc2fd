// What start-up does with the settings files, in its order: settings.dat,
// loadlist.dat, then the settings table.
#pragma once

#include "base/battle_context.h"

namespace mandibax {

// Needs ctx.path (the game folder) set.
void load_startup_settings(BattleContext& ctx);

}  // namespace mandibax
