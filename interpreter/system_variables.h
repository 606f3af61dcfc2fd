// The read-only "#" variables: the unit's state, the battle settings and the
// nearest enemy or friend.
#pragma once

#include <string>
#include <string_view>

#include "base/battle_context.h"

namespace mandibax {

// Writes the value of the system variable `word` (lower case, with its "#")
// for the current unit into `value`; false when `word` is none.
bool lookup_system_variable(BattleContext& ctx, std::string_view word, std::string& value);

}  // namespace mandibax
