// The dispatcher's end-of-command redraw of the current unit.
#pragma once

#include "base/battle_context.h"

namespace mandibax {

// Erase, unit sprite, walk frame flipped, marker and queen flags, then the
// floating name label when names are shown.
void redraw_unit(BattleContext& ctx);

}  // namespace mandibax
