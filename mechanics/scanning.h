// The scan commands.
#pragma once

#include <string>
#include <string_view>

#include "base/battle_context.h"

namespace mandibax {

// Runs the scan command in BattleState.currentLine for the current unit and
// leaves its word in Unit.lastScan. False when the scan reached a cell
// outside the grid: the word is then empty and the caller's error path takes
// over. A line that is no scan command returns true.
bool scanner(BattleContext& ctx);

}  // namespace mandibax
