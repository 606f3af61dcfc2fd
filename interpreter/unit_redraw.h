// Drawing the current unit at its own cell after a command.
#pragma once

#include "engine/battle_context.h"

namespace mandibax {

// Sprite role of a unit for its heading, shield and walk frame; 0 for a
// heading outside 1..4.
int unit_sprite(const Unit& u);
// Restores the background over the current unit's cell.
void erase_unit(BattleContext& ctx);
// The end-of-command redraw: erase, unit sprite, walk frame flipped, marker
// and queen flags, then the floating name label when names are shown.
void redraw_unit(BattleContext& ctx);

}  // namespace mandibax
