#include "settings/tournament.h"

#include <filesystem>

#include "base/clock_text.h"
#include "base/file_io.h"
#include "base/game_folder.h"
#include "engine/start_sequence.h"
#include "base/text_format.h"

namespace mandibax {
namespace {

std::string folderFile(const BattleContext& ctx, const std::string& name) {
    return findInFolder(ctx.path, name);
}

void writeContestHeader(BattleContext& ctx) {
    std::time_t now = ctx.clock();
    std::string text = shortDateText(now) + "\r\n" + shortTimeText(now) + "\r\n \r\n";
    std::string error;
    if (!writeFileAtomically(folderFile(ctx, ctx.settings.contestFile), text, error))
        ctx.fe().messageBox(error);
}

// Reads tbattle.dat into the tournament list from entry 1.
void readEntrants(BattleContext& ctx) {
    BattleState& st = ctx.state;
    auto text = readWholeFile(folderFile(ctx, "tbattle.dat"));
    std::vector<std::string> lines = text ? splitLines(*text) : std::vector<std::string>();
    int n = 0;
    for (const std::string& line : lines) {
        if (n >= kTournamentListSize) break;
        st.tournamentList[++n] = line;
    }
    st.tournamentNext = static_cast<int16_t>(n);
}

}  // namespace

int tournament_battle_size(int entrants) {
    for (int k = 10; k >= 2; --k)
        if (entrants % k == 0) return k;
    return 0;
}

std::string tournament_refusal(int entrants, bool randomize) {
    if (tournament_battle_size(entrants) == 0)
        return signBlank(entrants) + " Please add at least one more Zibbit to even out the tournament";
    if (entrants > kMaxTournamentEntrants)
        return "A tournament takes at most " + std::to_string(kMaxTournamentEntrants) +
               " Zibbits; please remove" + signBlank(entrants - kMaxTournamentEntrants) + ".";
    if (randomize && entrants > kMaxShuffledEntrants)
        return "At most " + std::to_string(kMaxShuffledEntrants) +
               " Zibbits can be randomized; please remove some or uncheck Randomize.";
    return {};
}

std::string tournament_question(int entrants, int perBattle) {
    return "There are " + signBlank(entrants) + " Zibbits going in. In order to be fair " +
           signBlank(perBattle) +
           " Zibbits per battle will be required. Do you wish to add more Zibbits to lower the "
           "ammount of battles required?";
}

std::vector<int> shuffled_order(BattleContext& ctx, int entrants) {
    std::vector<int> order;
    std::vector<bool> taken(static_cast<size_t>(entrants) + 1, false);
    for (int place = 1; place <= entrants; ++place) {
        int pick;
        do {
            pick = static_cast<int>(entrants * ctx.random.next() + 1);
        } while (pick < 1 || pick > entrants || taken[pick]);
        taken[pick] = true;
        order.push_back(pick);
    }
    return order;
}

std::string write_tournament_entrants(BattleContext& ctx, const std::vector<std::string>& entrants,
                                      bool randomize) {
    int n = static_cast<int>(entrants.size());
    std::string refusal = tournament_refusal(n, randomize);
    if (!refusal.empty()) return refusal;
    ctx.tbattlecount = static_cast<int16_t>(tournament_battle_size(n));
    std::string text;
    if (randomize) {
        for (int pos : shuffled_order(ctx, n)) text += entrants[pos - 1] + "\r\n";
    } else {
        for (const std::string& e : entrants) text += e + "\r\n";
    }
    text += "\r\n";
    std::string error;
    writeFileAtomically(folderFile(ctx, "tbattle.dat"), text, error);
    return error;
}

void run_tournament(BattleContext& ctx) {
    BattleState& st = ctx.state;
    st.tournamentRunning = 0;
    ctx.redo = -1;
    st.tournamentSummary.clear();
    st.battleNumber = 0;
    st.tournamentMode = true;
    st.battleList.fill(std::string());
    std::fill(st.tournamentList.begin(), st.tournamentList.end(), std::string());
    ctx.settings.useTournamentBattleSettings = false;
    st.tournamentSettings = 0;
    writeContestHeader(ctx);
    st.tournamentSettings = 1;
    readEntrants(ctx);

    int next = 1;
    int perBattle = ctx.tbattlecount < 2 ? 2 : (ctx.tbattlecount > kMaxUnits ? kMaxUnits : ctx.tbattlecount);
    for (;;) {
        int count = 0;
        for (int j = 1; j <= perBattle; ++j, ++next) {
            st.battleList[j - 1] = next <= kTournamentListSize ? st.tournamentList[next] : std::string();
            if (!trimBlanks(st.battleList[j - 1]).empty()) ++count;
        }
        if (st.battleList[1].empty()) break;
        st.unitCount = static_cast<int16_t>(count);
        // Entries already waiting behind this group, before its winners join them.
        const bool lastGroup = next >= st.tournamentNext;
        const int winnersBefore = st.tournamentNext;
        start_battle(ctx);
        if (ctx.upondeath == -1) return;
        st.tournamentRunning = -1;
        st.battleList.fill(std::string());
        if (st.tournamentSettings == 0) break;
        // A last group whose entrants all tied for first would be fought again
        // and again: the tournament ends with them as its joint winners.
        if (lastGroup && st.tournamentNext - winnersBefore >= count) break;
        ctx.redo = -1;
    }
    ctx.fe().messageBox("Tournament is Complete");
    st.tournamentRunning = 0;
    st.battleList.fill(std::string());
    st.unitCount = 0;
    ctx.settings.useTournamentBattleSettings = true;
    st.tournamentSettings = 1;
    st.tournamentMode = false;
}

}  // namespace mandibax
