// Every entrant of a tournament with what it did: battles fought, best place
// and the scores of all its battles added up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/tournament_run.h"

namespace mandibax {

struct EntrantStanding {
    int entrant = 0;          // 1-based, tbattle.dat order
    std::string program;
    std::string name;         // the unit's name in its last battle, without its slot; empty before the first
    int battles = 0;
    int bestPlace = 0;        // 0 until it has fought
    int64_t totalScore = 0;
};

// The entrants of the list in order, none of them having fought yet; blank
// entries are no entrants.
std::vector<EntrantStanding> entrant_standings(const std::vector<std::string>& entrants);

// Adds a finished battle to the standings of the entrants who fought it.
void add_battle_to_standings(std::vector<EntrantStanding>& standings, const TournamentBattle& battle);

}  // namespace mandibax
