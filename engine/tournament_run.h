// Tournaments: entrants fight in equal groups, first-place winners move on.
#pragma once

#include <string>
#include <vector>

#include "base/battle_context.h"

namespace mandibax {

// Runs the tournament of tbattle.dat, battle after battle; given `entrants`
// (the lines tbattle.dat was written with), it fights from those instead, so
// another tournament writing tbattle.dat meanwhile changes nothing here.
void run_tournament(BattleContext& ctx, const std::vector<std::string>* entrants = nullptr);

}  // namespace mandibax
