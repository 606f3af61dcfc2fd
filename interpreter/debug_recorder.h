// The debug trace of the marked unit.
#pragma once

#include <string>
#include <string_view>

#include "engine/battle_context.h"

namespace mandibax {

// Appends BattleState.debugLine as a debug record of the current unit,
// subject to the filter of debug mode.
void recordit(BattleContext& ctx);

}  // namespace mandibax
