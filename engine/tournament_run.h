// Tournaments: entrants fight in equal groups, first-place winners move on.
#pragma once

#include "base/battle_context.h"

namespace mandibax {

// Runs the tournament of tbattle.dat, battle after battle.
void run_tournament(BattleContext& ctx);

}  // namespace mandibax
