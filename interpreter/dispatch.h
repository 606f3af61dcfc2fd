// The dispatcher: runs one prepared line of the current unit.
#pragma once

#include "base/battle_context.h"

namespace mandibax {

void do_action(BattleContext& ctx);

}  // namespace mandibax
