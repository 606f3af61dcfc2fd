// --json: one JSON object a line for every battle a run fights, in place of
// the text summary. The fields are listed in README ("Results as JSON").
#pragma once

#include <string>

#include "base/battle_context.h"

namespace mandibax::cli {

// Why the battle just ended stopped, as its final state shows it: "queen
// died", "one unit left", "one team left", "no movement", "out of fuel",
// "click limit" or "stopped" (ended by the user or a password check).
std::string battle_end_reason(const BattleContext& ctx);

// The battle just ended as one line of JSON (ending in a newline). Texts are
// turned from Windows-1252 into UTF-8.
std::string battle_json(const BattleContext& ctx);

}  // namespace mandibax::cli
