// Preferences the game's own files do not hold (their layouts are fixed):
// kept with QSettings in the XDG config folder, normally
// ~/.config/mandibax/mandibax.conf.
#pragma once

#include <QtCore/QSettings>
#include <memory>

namespace mandibax {

std::unique_ptr<QSettings> open_preferences();

// The battle frame's speed step last chosen, or `fallback` when none was or
// it is no longer offered.
int saved_battle_speed_step(int fallback);
void save_battle_speed_step(int step);

}  // namespace mandibax
