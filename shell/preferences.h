// The shell's own preferences, kept with the others of display/gui/preferences.h.
#pragma once

#include "display/gui/preferences.h"

namespace mandibax {

// The battle frame's speed step last chosen, or `fallback` when none was or
// it is no longer offered.
int saved_battle_speed_step(int fallback);
void save_battle_speed_step(int step);

}  // namespace mandibax
