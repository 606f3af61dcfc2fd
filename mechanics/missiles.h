// Missiles in flight.
#pragma once

#include "engine/battle_context.h"

namespace mandibax {

void mek_missile(BattleContext& ctx);

}  // namespace mandibax
