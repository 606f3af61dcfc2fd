// Unit and team variables, system variables and the commands that write them.
#pragma once

#include <string>
#include <string_view>

#include "base/battle_context.h"

namespace mandibax {

// Value lookup for line preparation: the value text of a variable word
// ("~v1", "~h1", "#cur_fuel" ..., compared in lower case). False when the word names no
// variable (or a team variable without a team row): the word then stays.
// Costs no allocation for a word that is no variable.
bool lookup_variable(BattleContext& ctx, std::string_view word, std::string& value);
// The unit or team variable a word "~v.." or "~h.." names (compared in lower
// case): its kind, 'v' or 'h', and its index 1..36. False for any other word.
bool user_variable(std::string_view word, char& kind, int& index);
// The current unit's team variable `index` (1..36): the entry of the last
// team row keyed by its IFF code, null without such a row.
const std::string* team_variable(const BattleContext& ctx, int index);
// The close-range search: nearest enemy or friend (BattleState.nearestSearchMode) of the
// current unit into BattleState.nearestFoundUnit.
void cscan(BattleContext& ctx);
// "assign", "math" and "cmath" on BattleState.currentLine; called by the
// dispatcher at their places in its order. Each marks the line recognised.
// "math" and "cmath" replace BattleState.currentLine by the "assign" line that
// stores their result, for the dispatcher to run next. A run-time failure of
// the line (division by zero in "math", overflow) throws LineFailure
// (interpreter/line_failure.h); a "cmath" expression that cannot be evaluated
// writes its debug record and leaves the line as it was.
void do_assign(BattleContext& ctx);
void do_math(BattleContext& ctx);
void do_cmath(BattleContext& ctx);

// Index 1..36 of a variable name suffix ("1".."9", "0", "a".."z"), 0 for any
// other character.
int variable_index(char suffix);

}  // namespace mandibax
