// What "Start &battle simulation!" does: fills the unit slots from the battle
// list, sets up the arena, loads the programs and runs the battle or battles.
#pragma once

#include "base/battle_context.h"

namespace mandibax {

// The built-in start table: battle-list entry k (0..9) gives x = fx * sprite
// width, y = fy * sprite height and the heading, unless the map places the unit.
struct StartPosition {
    int wholeX;   // fx = wholeX + 14/15
    int wholeY;   // fy = wholeY + 14/15
    int16_t heading;
};
extern const StartPosition kStartTable[kMaxUnits];

// Sprite size and half-steps of one window size (1..3).
struct WindowSizeRow {
    int16_t spriteWidth, spriteHeight, stepY1, stepY2, stepX1, stepX2;
};
const WindowSizeRow& window_size_row(int windowSize);

// The start position of battle-list entry k at the current sprite size.
void apply_start_position(BattleContext& ctx, int slot, int k);

void start_battle(BattleContext& ctx);

}  // namespace mandibax
