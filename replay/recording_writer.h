// Writes a battle recording click by click.
#pragma once

#include "engine/battle_context.h"

namespace mandibax {

void savemovie(BattleContext& ctx, int16_t click);

}  // namespace mandibax
