// Grenades in flight.
#pragma once

#include "engine/battle_context.h"

namespace mandibax {

void mek_grenade(BattleContext& ctx);

}  // namespace mandibax
