#include "engine/tournament_run.h"

#include <algorithm>

#include "base/text_format.h"
#include "engine/scoring.h"
#include "engine/start_sequence.h"
#include "replay/recording_writer.h"
#include "settings/tournament.h"

namespace mandibax {
namespace {

int non_blank_from(const std::vector<std::string>& list, int first) {
    int n = 0;
    for (size_t i = static_cast<size_t>(std::max(first, 1)); i < list.size(); ++i)
        if (!trim_blanks(list[i]).empty()) ++n;
    return n;
}

// The group's units with their places, as the end of the battle gave them.
TournamentBattle battle_result(const BattleContext& ctx, const TournamentGroup& group) {
    SlotMask listed{};
    for (int s = 1; s <= kMaxUnits; ++s) listed[s] = !ctx.units[s].programPath.empty();
    std::vector<PlacedSlot> places = dense_ranking(slot_scores(ctx), listed);
    TournamentBattle result{ctx.state.battleNumber, {}};
    for (size_t k = 0; k < group.entrants.size() && k < kMaxUnits; ++k) {
        const Unit& u = ctx.units[k + 1];
        TournamentSeat seat{group.entrants[k], u.programPath, u.name, u.score, 0};
        for (const PlacedSlot& p : places)
            if (p.slot == static_cast<int>(k) + 1) seat.place = p.place;
        result.seats.push_back(seat);
    }
    return result;
}

}  // namespace

void run_tournament(BattleContext& ctx, const std::vector<std::string>* entrantLines) {
    run_watched_tournament(ctx, TournamentWatch{}, entrantLines);
}

void run_watched_tournament(BattleContext& ctx, const TournamentWatch& watch,
                            const std::vector<std::string>* entrantLines) {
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
    write_contest_header(ctx);
    st.tournamentSettings = 1;
    if (entrantLines) set_tournament_entrants(ctx, *entrantLines);
    else read_tournament_entrants(ctx);

    // Which entrant each list entry is: itself, or for a winner the entrant it came from.
    std::vector<int> origin(st.tournamentList.size(), 0);
    for (int i = 1; i <= st.tournamentNext && i < static_cast<int>(origin.size()); ++i) origin[i] = i;
    const int entrantCount = non_blank_from(st.tournamentList, 1);
    if (watch.tournamentStarting) {
        int last = std::min<int>(st.tournamentNext, kTournamentListSize);
        std::vector<std::string> entrants(st.tournamentList.begin() + 1, st.tournamentList.begin() + last + 1);
        while (!entrants.empty() && trim_blanks(entrants.back()).empty()) entrants.pop_back();
        watch.tournamentStarting(entrants);
    }

    int next = 1;
    int perBattle = ctx.tbattlecount < 2 ? 2 : (ctx.tbattlecount > kMaxUnits ? kMaxUnits : ctx.tbattlecount);
    for (;;) {
        TournamentGroup group{st.battleNumber + 1, perBattle, entrantCount,
                              non_blank_from(st.tournamentList, next), {}, {}};
        int count = 0;
        for (int j = 1; j <= perBattle; ++j, ++next) {
            st.battleList[j - 1] = next <= kTournamentListSize ? st.tournamentList[next] : std::string();
            if (trim_blanks(st.battleList[j - 1]).empty()) continue;
            ++count;
            group.entrants.push_back(origin[next]);
            group.programs.push_back(st.battleList[j - 1]);
        }
        if (st.battleList[1].empty()) break;
        st.unitCount = static_cast<int16_t>(count);
        // Entries already waiting behind this group, before its winners join them.
        const bool lastGroup = next >= st.tournamentNext;
        const int winnersBefore = st.tournamentNext;
        const int16_t battleBefore = st.battleNumber;
        if (watch.battleStarting) watch.battleStarting(group);
        start_battle(ctx);
        if (ctx.upondeath == -1) {
            finish_recording(ctx);
            return;
        }
        // Only a battle that reached the tournament summary is told of.
        if (st.battleNumber != battleBefore && st.tournamentSettings == 1) {
            TournamentBattle result = battle_result(ctx, group);
            int winner = winnersBefore;
            for (const TournamentSeat& seat : result.seats)
                if (seat.place == 1 && winner < st.tournamentNext) origin[winner++] = seat.entrant;
            if (watch.battleEnded) watch.battleEnded(result);
        }
        st.tournamentRunning = -1;
        st.battleList.fill(std::string());
        if (st.tournamentSettings == 0) break;
        // A last group whose entrants all tied for first would be fought again
        // and again: the tournament ends with them as its joint winners.
        if (lastGroup && st.tournamentNext - winnersBefore >= count) break;
        ctx.redo = -1;
    }
    finish_recording(ctx);
    ctx.fe().messageBox("Tournament is Complete");
    st.tournamentRunning = 0;
    st.battleList.fill(std::string());
    st.unitCount = 0;
    ctx.settings.useTournamentBattleSettings = true;
    st.tournamentSettings = 1;
    st.tournamentMode = false;
}

}  // namespace mandibax
