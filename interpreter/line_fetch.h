// One unit's turn: fetch, prepare and hand lines to the dispatcher.
#pragma once

#include "base/battle_context.h"

namespace mandibax {

void read_code(BattleContext& ctx);

}  // namespace mandibax
