// The action commands the dispatcher carries out itself: moves and turns,
// launches, shields, cloak, mines, repairs, random numbers, beep and IFF codes.
// Each works on the current unit and BattleState.currentLine.
#pragma once

#include "base/battle_context.h"

namespace mandibax {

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
