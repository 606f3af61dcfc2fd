// The battle: its initialisation, the click loop and the hand-over to scoring.
#pragma once

#include <string>

#include "base/battle_context.h"

namespace mandibax {

constexpr int kOverheatShutdownClicks = 10;
constexpr int kFuelChargeInterval = 10;
constexpr int kRoamingLimit = 100;

// Runs one battle from its initialisation to its completed summary.
void battle(BattleContext& ctx);

// The per-battle resets, before the first click.
void initialise_battle(BattleContext& ctx);
// One click: every unit's step, then the click's bookkeeping.
void run_click(BattleContext& ctx);
// One unit's step within a click (slot = BattleState.currentUnit).
void unit_step(BattleContext& ctx, int slot);

// Shield heat and overheat shutdown of one unit step; true when the unit
// runs its turn in this click.
bool shield_heat(BattleContext& ctx, int slot);

// The battle view's "&Cancel battle" button.
void cancel_battle(BattleContext& ctx);

// The teams among the living units as the end test counts them: each run of
// equal IFF codes in slot order is one team; living units without a code
// ahead of the first unit with one count as none.
int teams_left(const BattleContext& ctx);

}  // namespace mandibax
