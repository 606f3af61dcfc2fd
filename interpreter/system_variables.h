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

// For lines compiled once: the system variable `word` names (lower case, with
// its "#"), resolved once; 0 when it names none.
int system_variable_id(std::string_view word);
// False while the variable's value is a word rather than a number ("#scan"
// after an unusual scan).
bool system_variable_is_number(const BattleContext& ctx, int id);
// The number the variable's value reads as, as leading_number reads the text
// lookup_system_variable writes; `id` from system_variable_id. Costs what the
// lookup costs, less the text when the value is a whole number.
double system_variable_number(BattleContext& ctx, int id);

}  // namespace mandibax
