// The data link between units standing back to back, and #inbound.
#pragma once

#include <string>
#include <string_view>

#include "base/battle_context.h"

namespace mandibax {

void dlink(BattleContext& ctx);
// The value of "#inbound" for the current unit.
int incoming(BattleContext& ctx);

}  // namespace mandibax
