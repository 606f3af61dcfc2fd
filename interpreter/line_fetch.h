// One unit's turn: fetch, prepare and hand lines to the dispatcher.
#pragma once

#include "engine/battle_context.h"

namespace mandibax {

void read_code(BattleContext& ctx);

}  // namespace mandibax
