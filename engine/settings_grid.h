// The grid of battle settings printed at the head of a summary.
#pragma once

#include "engine/battle_context.h"

namespace mandibax {

std::string build_settings_grid(BattleContext& ctx);

}  // namespace mandibax
