// Moving and turning units, what they step on, and the per-turn node and
// cloak upkeep.
#pragma once

#include "base/battle_context.h"

namespace mandibax {

// What became of a "move forward" or "move backward" line.
enum class MoveOutcome {
    NoFuel,   // nothing happened; the line's dispatch ends but the turn goes on
    Done,     // the unit moved or bumped; the turn is used up
    OffGrid,  // the target cell lies outside the grid: the line fails there
};

// The whole move command of the current unit: fuel check and charge, erase,
// roaming counter, the move proper, then the mine cost.
MoveOutcome move_command(BattleContext& ctx, bool forward);
// The whole turn command ('R' or 'L'): uses up the turn in any case; false
// when the unit had no fuel and nothing was done (the line's dispatch ends).
bool turn_command(BattleContext& ctx, char dir);

// The move proper, one cell ahead or back. False when the target cell lies
// outside the grid: nothing moved and the caller's error path takes over.
bool m_forward(BattleContext& ctx);
bool m_bakward(BattleContext& ctx);
// Draws the turning frame between the old and the new heading; dir is 'R' or 'L'.
void turnit(BattleContext& ctx, char dir);
// Draws the current unit at its present position with walk frame and markers.
void crawl(BattleContext& ctx);
// Strategy node bonus for the current unit (called once per unit step).
void node_upkeep(BattleContext& ctx);
// Cloak upkeep for the current unit (called once per unit step while cloaked).
void cloak_upkeep(BattleContext& ctx);

}  // namespace mandibax
