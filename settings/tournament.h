// Tournament entrants: the count rule, the fighting order, tbattle.dat and
// the contest file's header. The battles are fought by engine/tournament_run.
#pragma once

#include <string>
#include <vector>

#include "base/battle_context.h"

namespace mandibax {

constexpr int kMaxTournamentEntrants = kTournamentListSize - 1;  // room for the closing empty line
constexpr int kMaxShuffledEntrants = 499;

// Units per battle for n entrants: the largest k from 10 down to 2 that
// divides n, or 0 when none does.
int tournament_battle_size(int entrants);

// Why n entrants cannot start, or empty when they can.
std::string tournament_refusal(int entrants, bool randomize);

// The question asked before a tournament starts.
std::string tournament_question(int entrants, int perBattle);

// A random fighting order of positions 1..n, drawn until each place gets a
// position not drawn before.
std::vector<int> shuffled_order(BattleContext& ctx, int entrants);

// Writes tbattle.dat (entrants in fighting order, then one empty line) and
// sets tbattlecount; `lines`, when given, receives the file's lines. Returns
// an error text, empty on success.
std::string write_tournament_entrants(BattleContext& ctx, const std::vector<std::string>& entrants,
                                      bool randomize, std::vector<std::string>* lines = nullptr);

// Puts the lines of an entrant list into the tournament list from entry 1
// and sets BattleState.tournamentNext to the number of entries.
void set_tournament_entrants(BattleContext& ctx, const std::vector<std::string>& lines);

// The same from tbattle.dat.
void read_tournament_entrants(BattleContext& ctx);

// Starts the contest file: the date and time, then an empty line.
void write_contest_header(BattleContext& ctx);

}  // namespace mandibax
