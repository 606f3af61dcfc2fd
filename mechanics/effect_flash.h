// Drawing helpers of the weapon effects, in small-set sprite roles.
#pragma once

#include "base/battle_context.h"

namespace mandibax {

// Sprite roles of the weapon effects.
constexpr int kSpriteSelfDestruct = 1;
constexpr int kSpriteHitExplosion = 15;
constexpr int kSpriteGrenade = 86;
constexpr int kSpriteBlast3x3 = 89;
constexpr int kSpriteDischarge3x3 = 90;
// Shell and missile sprites toward N, E, S, W.
constexpr int kSpriteShell[5] = {0, 11, 12, 13, 14};
constexpr int kSpriteMissile[5] = {0, 17, 18, 19, 20};

// Draws a one-cell sprite with its top-left corner at pixel (x, y).
void paint_cell(BattleContext& ctx, int role, int x, int y);
// Puts the clean background back over the cell at pixel (x, y).
void erase_cell(BattleContext& ctx, int x, int y);
// Shows a 3x3-cell sprite centred on the cell at pixel (x, y) for a moment:
// the block of the view under it is saved, the sprite drawn, the cue played
// and the block put back, so the flash leaves the view as it was.
void flash3x3(BattleContext& ctx, int role, int x, int y, SoundCue cue);

}  // namespace mandibax
