#include "engine/tournament_run.h"

#include <algorithm>

#include "base/text_format.h"
#include "engine/start_sequence.h"
#include "replay/recording_writer.h"
#include "settings/tournament.h"

namespace mandibax {

void run_tournament(BattleContext& ctx, const std::vector<std::string>* entrants) {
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
    if (entrants) set_tournament_entrants(ctx, *entrants);
    else read_tournament_entrants(ctx);

    int next = 1;
    int perBattle = ctx.tbattlecount < 2 ? 2 : (ctx.tbattlecount > kMaxUnits ? kMaxUnits : ctx.tbattlecount);
    for (;;) {
        int count = 0;
        for (int j = 1; j <= perBattle; ++j, ++next) {
            st.battleList[j - 1] = next <= kTournamentListSize ? st.tournamentList[next] : std::string();
            if (!trim_blanks(st.battleList[j - 1]).empty()) ++count;
        }
        if (st.battleList[1].empty()) break;
        st.unitCount = static_cast<int16_t>(count);
        // Entries already waiting behind this group, before its winners join them.
        const bool lastGroup = next >= st.tournamentNext;
        const int winnersBefore = st.tournamentNext;
        start_battle(ctx);
        if (ctx.upondeath == -1) {
            finish_recording(ctx);
            return;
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
