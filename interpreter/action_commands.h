// The action commands the dispatcher carries out itself: moves and turns,
// launches, shields, cloak, mines, repairs, random numbers, beep and IFF codes.
// Each works on the current unit and BattleState.currentLine.
#pragma once

#include "engine/battle_context.h"

namespace mandibax {

// Readiness of the unit's missile or grenade: none in flight and the price
// in ammo and fuel at hand.
bool missile_ready(const BattleContext& ctx, const Unit& u);
bool grenade_ready(const BattleContext& ctx, const Unit& u);

// Moves and turns return false when the unit has no fuel: the dispatch of
// the line then ends.
bool move_command(BattleContext& ctx, bool forward);
bool turn_command(BattleContext& ctx, bool right);

void launch_missile(BattleContext& ctx);
void launch_grenade(BattleContext& ctx);
void set_grenade_fuse(BattleContext& ctx);
void lay_mines(BattleContext& ctx, bool on);
void generate_random(BattleContext& ctx);
void set_shield(BattleContext& ctx, bool up);
void cloak_on(BattleContext& ctx);
void cloak_off(BattleContext& ctx);
void beep_command(BattleContext& ctx);
void attempt_repairs(BattleContext& ctx);
void iff_code(BattleContext& ctx);

}  // namespace mandibax
