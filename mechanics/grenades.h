// Grenades in flight.
#pragma once

#include "base/battle_context.h"

namespace mandibax {

// One step of the current unit's grenade, with its impact when it lands or
// its fuse runs out.
void mek_grenade(BattleContext& ctx);
// Whether the grenade of `slot` can be launched: none in flight and the
// launch cost in ammo and fuel on hand.
bool grenade_ready(const BattleContext& ctx, int slot);

}  // namespace mandibax
