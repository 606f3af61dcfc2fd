// End of battle: final scores, places, the map snapshot and the results block.
#pragma once

#include "engine/battle_context.h"

namespace mandibax {

// Scores and ranks the battle just ended and completes its summary.
void end_battle(BattleContext& ctx);
// The totals of a multiple-battle run, placed before the battles' summaries.
std::string multiple_battle_totals(BattleContext& ctx);

}  // namespace mandibax
