// "goto", "gosub" and "return" with labels and the return stack.
#pragma once

#include <string_view>

#include "base/battle_context.h"

namespace mandibax {

// Labels are looked for on lines 1 to this.
constexpr int kLastLabelLine = 2000;

// True when `stored` is a label line; `label` then views the name in it. A
// label line is the name followed by ":" once blanks are trimmed; tabs are not
// trimmed, and a line too long to run is never one.
bool label_of_line(const std::string& stored, std::string_view& label);

// The number of the first label line (1..2000) of the unit's program named
// `label`, or 0. A label line is the name followed by ":" once blanks are
// trimmed, in any case; tabs are not trimmed.
int find_label(const Unit& u, std::string_view label);

// Each returns false when its label is missing: the dispatch of the line ends.
bool goto_command(BattleContext& ctx);
bool gosub_command(BattleContext& ctx);
// Fails the line (LineFailure) when the return stack is empty.
void return_command(BattleContext& ctx);

}  // namespace mandibax
