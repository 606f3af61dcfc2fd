// The grid of battle settings printed at the head of a summary.
#pragma once

#include <string>

#include "base/battle_context.h"

namespace mandibax {

std::string build_settings_grid(BattleContext& ctx);

// A damage value as the grid writes it: the 32-bit real in its shortest
// form, with a leading blank when not negative ("2" -> " 2", 0.6 -> " 0.6").
std::string damage_text(double value);
// A damage fraction as a percentage: 0.6 -> " 60%".
std::string percent_text(float fraction);

}  // namespace mandibax
