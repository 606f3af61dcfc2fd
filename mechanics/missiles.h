// Missiles in flight.
#pragma once

#include "base/battle_context.h"

namespace mandibax {

// One step of the current unit's missile, with its impact when it lands.
void mek_missile(BattleContext& ctx);
// Whether the missile of `slot` can be launched: none in flight and the
// launch cost in ammo and fuel on hand.
bool missile_ready(const BattleContext& ctx, int slot);

}  // namespace mandibax
