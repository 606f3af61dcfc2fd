// Preferences the game's own files do not hold (volumes, the soundfont):
// an ini file in the XDG config folder, never in the game folder.
#pragma once

#include <QtCore/QSettings>
#include <memory>

namespace mandibax {

// $XDG_CONFIG_HOME/mandibax/mandibax.conf, looked up afresh at each call.
std::unique_ptr<QSettings> open_preferences();

}  // namespace mandibax
