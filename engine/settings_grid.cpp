#include "engine/settings_grid.h"

namespace mandibax {

// NOT BUILT YET: placeholder until the settings grid lands.
std::string build_settings_grid(BattleContext&) { return {}; }

}  // namespace mandibax
