/*
 * Keeps per-entrant standings for a tournament. entrant_standings makes one empty record for each
 * non-blank line of the entrant list. add_battle_to_standings matches each seat of a finished
 * battle to its record by entrant number and adds that battle, score, place and name.
 */
#include "engine/tournament_standings.h"

#include "base/text_format.h"

namespace mandibax {
namespace {

// A unit's name carries its slot in front ("#03 Hunter"); the entrant keeps
// the name alone, its slot changing from battle to battle.
std::string without_slot(const std::string& name) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (name.size() >= 4 && name[0] == '#' && digit(name[1]) && digit(name[2]) && name[3] == ' ')
        return std::string(trim_blanks(std::string_view(name).substr(4)));
    return std::string(trim_blanks(name));
}

}  // namespace

std::vector<EntrantStanding> entrant_standings(const std::vector<std::string>& entrants) {
    std::vector<EntrantStanding> standings;
    for (size_t i = 0; i < entrants.size(); ++i) {
        if (trim_blanks(entrants[i]).empty()) continue;
        EntrantStanding s;
        // The number is the entry's position in the whole list, blanks included, so entrants after
        // a blank keep their tbattle.dat numbers: entries "a", "", "b" give entrants 1 and 3.
        s.entrant = static_cast<int>(i) + 1;
        s.program = entrants[i];
        standings.push_back(s);
    }
    return standings;
}

void add_battle_to_standings(std::vector<EntrantStanding>& standings, const TournamentBattle& battle) {
    for (const TournamentSeat& seat : battle.seats) {
        for (EntrantStanding& s : standings) {
            if (s.entrant != seat.entrant) continue;
            ++s.battles;
            if (s.bestPlace == 0 || seat.place < s.bestPlace) s.bestPlace = seat.place;
            s.totalScore += seat.score;
            // Each battle overwrites the name, so the last battle fought sets it: "#03 Hunter" is
            // stored as "Hunter".
            s.name = without_slot(seat.name);
        }
    }
}

}  // namespace mandibax
