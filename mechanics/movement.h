// Moving and turning units, and the per-turn node and cloak upkeep.
#pragma once

#include "engine/battle_context.h"

namespace mandibax {

void m_forward(BattleContext& ctx);
void m_bakward(BattleContext& ctx);
// Draws the turning frame between the old and the new heading; dir is 'R' or 'L'.
void turnit(BattleContext& ctx, char dir);
// Draws the current unit at its present position with walk frame and markers.
void crawl(BattleContext& ctx);
// Strategy node bonus for the current unit (called once per unit step).
void node_upkeep(BattleContext& ctx);
// Cloak upkeep for the current unit (called once per unit step while cloaked).
void cloak_upkeep(BattleContext& ctx);

}  // namespace mandibax
