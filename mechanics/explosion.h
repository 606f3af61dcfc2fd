// The blast of a missile or grenade: a direct hit on the impact cell and
// fragments on the eight cells around it.
#pragma once

#include "base/battle_context.h"

namespace mandibax {

// Settings indices and log texts for one kind of hit.
struct BlastHit {
    int damageIndex;     // damageSet, a fraction of maxDamage
    int burnIndex;       // burnSet
    int pointsIndex;     // pointsSet
    const char* beforeOwner;
    const char* afterOwner;
};

struct BlastRules {
    BlastHit fragmentsShieldUp;
    BlastHit directShieldUp;
    BlastHit fragmentsShieldDown;
    BlastHit directShieldDown;
};

// Explodes the current unit's projectile at pixel (x, y), the top-left
// corner of the impact cell. The caller clears the projectile's fields.
void explode(BattleContext& ctx, int x, int y, const BlastRules& rules);

}  // namespace mandibax
