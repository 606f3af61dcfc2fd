// Unit and team variables, system variables and the commands that write them.
#pragma once

#include <string>
#include <string_view>

#include "engine/battle_context.h"

namespace mandibax {

// Value lookup for line preparation: the value text of a variable word
// (lower case, "~v1", "~h1", "#fuel" ...). False when the word names no
// variable (or a team variable without a team row): the word then stays.
bool lookup_variable(BattleContext& ctx, std::string_view word, std::string& value);
// The close-range search: nearest enemy (mode 1) or friend (mode 2) of the
// current unit into BattleState.nearestFoundUnit.
void cscan(BattleContext& ctx);
// "assign", "math" and "cmath" on BattleState.currentLine; called by the
// dispatcher at their places in its order.
void do_assign(BattleContext& ctx);
void do_math(BattleContext& ctx);
void do_cmath(BattleContext& ctx);

}  // namespace mandibax
