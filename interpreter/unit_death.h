// The death of a unit, on its own turn, once its damage has reached the maximum.
#pragma once

#include "base/battle_context.h"

namespace mandibax {

void unit_dies(BattleContext& ctx);

}  // namespace mandibax
