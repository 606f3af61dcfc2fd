// Tournaments: entrants fight in equal groups, first-place winners move on.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/battle_context.h"

namespace mandibax {

// A group about to fight.
struct TournamentGroup {
    int battle = 0;                     // the number the battle gets
    int perBattle = 0;                  // tbattlecount
    int entrantCount = 0;               // entrants that went in
    int entrantsLeft = 0;               // still in the tournament, this group included
    std::vector<int> entrants;          // entrant number (1-based, tbattle.dat order) of each unit
    std::vector<std::string> programs;  // their program paths, in slot order
};

// One unit's part in a finished tournament battle.
struct TournamentSeat {
    int entrant = 0;      // which entrant fought in this slot
    std::string program;
    std::string name;     // the unit's name in the battle
    int32_t score = 0;
    int place = 0;        // 1 first; equal scores share a place
};

struct TournamentBattle {
    int battle = 0;
    std::vector<TournamentSeat> seats;   // in slot order
};

// Who watches a tournament hears of its entrants, of each battle as it starts and of each one
// that went into the tournament summary. Watching changes nothing in the run.
struct TournamentWatch {
    // The entrants as read from tbattle.dat, entrant 1 first.
    std::function<void(const std::vector<std::string>&)> tournamentStarting;
    std::function<void(const TournamentGroup&)> battleStarting;
    std::function<void(const TournamentBattle&)> battleEnded;
};

// Runs the tournament of tbattle.dat, battle after battle; given
// `entrantLines` (the lines tbattle.dat was written with), it fights from
// those instead, so another tournament writing tbattle.dat meanwhile changes
// nothing here. Each battle draws from a generator seeded from the run's seed
// (or one clock draw) and the battle's number alone, so no battle depends on
// another's draws.
void run_tournament(BattleContext& ctx, const std::vector<std::string>* entrantLines = nullptr);
// The same run, told to `watch` as it goes.
void run_watched_tournament(BattleContext& ctx, const TournamentWatch& watch,
                            const std::vector<std::string>* entrantLines = nullptr);

// Told, a few times a second while a batch tournament waits on a battle, the
// battle's number and the clicks it has fought so far; and after each battle
// taken in, its number and its last click.
using TournamentWaiting = std::function<void(int battle, int clicks)>;

// The same tournament for batch runs: every battle is fought in a copy of
// `ctx` with a headless front end of its own, up to `jobs` at once (the groups
// whose entrants are known), and its results are taken into `ctx` in battle
// order: messages, contest file, tournament summary, winners, the debug
// buffer, the counts and ctx.battleEnded. Output is the same for every `jobs`.
void run_parallel_tournament(BattleContext& ctx, int jobs, const TournamentWatch& watch,
                             const TournamentWaiting& waiting = {},
                             const std::vector<std::string>* entrantLines = nullptr);

}  // namespace mandibax
