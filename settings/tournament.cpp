/*
 * Handles the files and checks around a tournament's entrants. tournament_refusal and
 * tournament_battle_size decide whether a count can start and how many units fight per battle.
 * write_tournament_entrants checks the count, sets tbattlecount, optionally shuffles with
 * shuffled_order, and writes tbattle.dat. read_tournament_entrants and set_tournament_entrants
 * load such a list back into BattleState.tournamentList from entry 1. write_contest_header starts
 * the contest file with the current date and time.
 */
#include "settings/tournament.h"

#include <filesystem>

#include "base/clock_text.h"
#include "base/file_io.h"
#include "base/game_folder.h"
#include "base/text_format.h"

namespace mandibax {
namespace {

std::string folder_file(const BattleContext& ctx, const std::string& name) {
    return find_in_folder(ctx.path, name);
}

}  // namespace

void write_contest_header(BattleContext& ctx) {
    std::time_t now = ctx.clock();
    // Three CR LF lines: the date, the time, then a line holding one blank.
    std::string text = short_date_text(now) + "\r\n" + short_time_text(now) + "\r\n \r\n";
    std::string error;
    if (!write_file_atomically(folder_file(ctx, ctx.settings.contestFile), text, error))
        ctx.fe().messageBox(error);
}

void set_tournament_entrants(BattleContext& ctx, const std::vector<std::string>& lines) {
    BattleState& st = ctx.state;
    int n = 0;
    for (const std::string& line : lines) {
        if (n >= kTournamentListSize) break;
        // The pre-increment fills entries from index 1 and leaves entry 0 alone; at most
        // kTournamentListSize lines are taken.
        st.tournamentList[++n] = line;
    }
    st.tournamentNext = static_cast<int16_t>(n);
}

void read_tournament_entrants(BattleContext& ctx) {
    auto text = read_whole_file(folder_file(ctx, "tbattle.dat"), nullptr, kMaxEntrantListBytes);
    // An unreadable or missing file gives an empty list, so tournamentNext becomes 0.
    set_tournament_entrants(ctx, text ? split_lines(*text) : std::vector<std::string>());
}

// Tries the larger sizes first: 12 entrants fail 10, 9, 8 and 7 and give 6; 13 entrants divide by
// no k from 10 to 2 and give 0.
int tournament_battle_size(int entrants) {
    for (int k = 10; k >= 2; --k)
        if (entrants % k == 0) return k;
    return 0;
}

std::string tournament_refusal(int entrants, bool randomize) {
    // The divisibility check comes first, so a count that is both indivisible and too large gets
    // the "add one more" text.
    if (tournament_battle_size(entrants) == 0)
        return sign_blank(entrants) + " Please add at least one more Zibbit to even out the tournament";
    if (entrants > kMaxTournamentEntrants)
        return "A tournament takes at most " + std::to_string(kMaxTournamentEntrants) +
               " Zibbits; please remove" + sign_blank(entrants - kMaxTournamentEntrants) + ".";
    if (randomize && entrants > kMaxShuffledEntrants)
        return "At most " + std::to_string(kMaxShuffledEntrants) +
               " Zibbits can be randomized; please remove some or uncheck Randomize.";
    return {};
}

std::string tournament_question(int entrants, int perBattle) {
    return "There are " + sign_blank(entrants) + " Zibbits going in. In order to be fair " +
           sign_blank(perBattle) +
           " Zibbits per battle will be required. Do you wish to add more Zibbits to lower the "
           "ammount of battles required?";
}

std::vector<int> shuffled_order(BattleContext& ctx, int entrants) {
    std::vector<int> order;
    std::vector<bool> taken(static_cast<size_t>(entrants) + 1, false);
    for (int place = 1; place <= entrants; ++place) {
        int pick;
        do {
            // A draw r gives position n*r+1, truncated; a draw outside 1..n or one already taken
            // is drawn again, so the last places may need many draws.
            pick = static_cast<int>(entrants * ctx.random.next() + 1);
        } while (pick < 1 || pick > entrants || taken[pick]);
        taken[pick] = true;
        order.push_back(pick);
    }
    return order;
}

std::string write_tournament_entrants(BattleContext& ctx, const std::vector<std::string>& entrants,
                                      bool randomize, std::vector<std::string>* lines) {
    int n = static_cast<int>(entrants.size());
    std::string refusal = tournament_refusal(n, randomize);
    if (!refusal.empty()) return refusal;
    // Set before the file is written, so it stays set even when the write fails.
    ctx.tbattlecount = static_cast<int16_t>(tournament_battle_size(n));
    std::vector<std::string> order;
    if (randomize) {
        // The shuffled positions are 1-based, hence pos - 1.
        for (int pos : shuffled_order(ctx, n)) order.push_back(entrants[pos - 1]);
    } else {
        order = entrants;
    }
    order.emplace_back();  // the closing empty line
    std::string text;
    for (const std::string& e : order) text += e + "\r\n";
    // The caller's lines include the closing empty line and are filled even when the write then
    // fails.
    if (lines) *lines = std::move(order);
    std::string error;
    write_file_atomically(folder_file(ctx, "tbattle.dat"), text, error);
    return error;
}

}  // namespace mandibax
