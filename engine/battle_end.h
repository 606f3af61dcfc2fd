// End of battle: final scores, places, the map snapshot and the results block.
#pragma once

#include <string>

#include "base/battle_context.h"

namespace mandibax {

// Scores and ranks the battle just ended and completes its summary.
void end_battle(BattleContext& ctx);
// The totals of a multiple-battle run, placed before the battles' summaries.
std::string multiple_battle_totals(BattleContext& ctx);

// A battle fought by the tournament runner: the hidden "Use Tournament Battle
// Settings" option cleared and the tournament settings in force.
bool is_tournament_battle(const BattleContext& ctx);
// What a finished tournament battle leaves for the runner: its summary added
// to the tournament file (when asked), its results block put first in the
// tournament summary. end_battle calls it; the winners are already in the
// tournament list by then.
void tournament_hand_over(BattleContext& ctx);
// The tournament file named by contestFile, in the game folder unless a full
// path is given.
std::string contest_file_path(const BattleContext& ctx);

// The summary button's handler: ends the run and shows the summary screen,
// except after a tournament battle, where it only silences the battle.
void summary_button(BattleContext& ctx);

}  // namespace mandibax
