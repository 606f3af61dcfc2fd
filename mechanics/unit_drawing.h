// How a unit looks on the battle view: the sprite for its heading, shield and
// walk frame, and the small flags drawn over it.
#pragma once

#include "base/battle_context.h"

namespace mandibax {

// Small-set sprite numbers of the flags drawn over a unit.
constexpr int kMarkerFlagSprite = 98;
constexpr int kQueenFlagSprite = 99;

// The unit sprite for the unit's heading, shield and walk frame; 0 when the
// heading is not one of the four.
int unit_sprite(const Unit& u);

// The sprite of `slot` at pixel (x, y), then the red marker flag when the slot
// is the marked unit and the green queen flag when it is a queen.
void paint_unit_at(BattleContext& ctx, int slot, int x, int y);

// The end-of-command redraw: erases the unit's cell, flips its walk frame and
// draws it there with its flags.
void draw_unit(BattleContext& ctx, int slot);

}  // namespace mandibax
