/*
 * Finishes a battle. end_battle builds the results header, computes final scores, then ranks the
 * slots: the ranking drives a countdown label, records place-1 winners in the tournament list and
 * yields one result line per slot. The results are stored in ctx.resultsBlock and added to the
 * summary, together with an optional map snapshot. Tournament battles are then handed to the
 * runner through the contest file and the tournament summary. summary_button ends the run and
 * shows the summary screen, except for tournament battles.
 */
#include "engine/battle_end.h"

#include <limits>
#include <optional>

#include "base/file_io.h"
#include "base/game_folder.h"
#include "engine/scoring.h"
#include "engine/summary_text.h"
#include "base/text_format.h"

namespace mandibax {

namespace {

// The battle's summary added to the contest file; the player is told when
// that fails, and the battles go on.
void append_contest_summary(BattleContext& ctx) {
    std::string error;
    // A failed append only shows the error text that append_file_atomically filled in; nothing is
    // retried.
    if (!append_file_atomically(contest_file_path(ctx), ctx.state.summary + "\r\n", error))
        ctx.fe().messageBox(error);
}

}  // namespace

namespace {

SlotMask slots_in_use(const BattleContext& ctx) {
    SlotMask mask{};
    // A slot counts as in use when it has a program path, whatever the battle's unit count.
    for (int s = 1; s <= kMaxUnits; ++s) mask[s] = !ctx.units[s].programPath.empty();
    return mask;
}

// "Terminating Battle... Please Wait" counts down from 10 while the places
// are given, stepping at the scores that occur; with no positive score there
// is nothing to count against.
void show_countdown(BattleContext& ctx, const SlotValues& scores, const SlotMask& listed) {
    int64_t top = ranking_span(scores).top;
    // A top score of 0 or less would divide by zero below, so there is no countdown.
    if (top <= 0) return;
    std::optional<int64_t> shown;
    std::vector<int64_t> walk = walked_values(scores, listed);
    walk.insert(walk.begin(), top);
    for (int64_t value : walk) {
        // Scales each value to tenths of the top score, with halves rounded to even: against a top
        // of 200, a value of 150 gives 8 and 50 gives 2.
        int64_t step = round_half_even(static_cast<double>(value) / static_cast<double>(top) * 100.0 / 10.0);
        // The first value, the top score itself, always shows 10; repeated steps are not shown
        // again.
        if (shown == step) continue;
        shown = step;
        ctx.fe().setLabel(LabelId::SummaryButton, "Terminating Battle... Please Wait " + sign_blank(step));
    }
}

// Winners go into the tournament list; outside a tournament the list is
// scratch and its next index is set back each time.
void record_winners(BattleContext& ctx, const std::vector<PlacedSlot>& places) {
    BattleState& st = ctx.state;
    bool tournament = is_tournament_battle(ctx);
    // Reset before the loop and again after it, so outside a tournament each battle's winners
    // overwrite the list from index 1.
    if (!tournament) st.tournamentNext = 1;
    for (const PlacedSlot& p : places) {
        // Every slot that shares first place is recorded, one entry each.
        if (p.place != 1) continue;
        // A full list takes no more winners rather than writing past its end.
        if (st.tournamentNext < 1 || st.tournamentNext > kTournamentListSize) continue;
        st.tournamentList[st.tournamentNext] = ctx.units[p.slot].programPath;
        st.tournamentNext++;
    }
    if (!tournament) st.tournamentNext = 1;
}

std::string ranked_result_lines(BattleContext& ctx) {
    SlotValues scores = slot_scores(ctx);
    SlotValues teams = team_totals(ctx, scores);
    SlotMask listed = slots_in_use(ctx);
    show_countdown(ctx, scores, listed);
    std::vector<PlacedSlot> places = dense_ranking(scores, listed);
    record_winners(ctx, places);
    std::string lines;
    for (const PlacedSlot& p : places) lines += result_line(p.place, ctx.units[p.slot], teams[p.slot]);
    return lines;
}

void add_to_battle_totals(BattleContext& ctx) {
    for (int s = 1; s <= kMaxUnits; ++s) {
        Unit& u = ctx.units[s];
        // The sum is taken in 64 bits and then clamped to the int32 range, so the total stops at
        // its limit instead of wrapping.
        int64_t sum = static_cast<int64_t>(u.battleTotal) + u.score;
        if (sum > std::numeric_limits<int32_t>::max()) sum = std::numeric_limits<int32_t>::max();
        if (sum < std::numeric_limits<int32_t>::min()) sum = std::numeric_limits<int32_t>::min();
        u.battleTotal = static_cast<int32_t>(sum);
    }
}

}  // namespace

bool is_tournament_battle(const BattleContext& ctx) {
    return !ctx.settings.useTournamentBattleSettings && ctx.state.tournamentSettings == 1;
}

std::string contest_file_path(const BattleContext& ctx) {
    return find_in_folder(ctx.path, ctx.settings.contestFile);
}

void end_battle(BattleContext& ctx) {
    BattleState& st = ctx.state;
    BattleSettings& set = ctx.settings;
    FrontEnd& fe = ctx.fe();

    std::string results = results_header(ctx);
    final_scores(ctx);
    // The countdown, the ranking and the recording of winners happen here, after final_scores has
    // run.
    results += ranked_result_lines(ctx);
    if (set.mapSnapshot) {
        fe.setLabel(LabelId::SummaryButton, "Saving Map Snapshot!");
        st.summary += mapSnapshot(ctx);
    }
    // Must be set before tournament_hand_over, which puts resultsBlock into the tournament
    // summary.
    ctx.resultsBlock = results;
    st.summary += end_sequence_lines() + results;
    // Only a multiple-battle run keeps running totals.
    if (st.multipleBattles == -1) add_to_battle_totals(ctx);

    bool tournament = is_tournament_battle(ctx);
    if (tournament) tournament_hand_over(ctx);
    if (st.battlesLeft == 1 && !tournament) {
        if (st.followCamView == -1) {
            fe.setLabel(LabelId::FollowCamStatus, "Battle Complete.");
            fe.setLabel(LabelId::FollowCamViewButton, "Close");
        }
        fe.showSummaryButton();
    }
    fe.setLabel(LabelId::SummaryButton, "Battle complete, click here to see summary");
    // In text mode the last battle opens the summary at once.
    if (set.viewMode == ViewMode::TextMode && st.battlesLeft == 1) summary_button(ctx);
    if (ctx.battleEnded) ctx.battleEnded(ctx);
}

void tournament_hand_over(BattleContext& ctx) {
    BattleState& st = ctx.state;
    // The tournament goes on even when its file cannot be written.
    if (ctx.settings.saveSummaries) append_contest_summary(ctx);
    st.tournamentSummary =
        "Tournament Battle: " + sign_blank(st.battleNumber) + ctx.resultsBlock + "\r\n" + st.tournamentSummary;
    summary_button(ctx);
}

void summary_button(BattleContext& ctx) {
    BattleState& st = ctx.state;
    FrontEnd& fe = ctx.fe();
    // Leaves a single battle left and no multiple-battle run, so the run ends here.
    st.battlesLeft = 1;
    st.multipleBattles = 0;
    fe.clearArena();
    fe.stopBattleAudio();
    // After a tournament battle the arena is cleared and the audio stopped, but the summary screen
    // is not shown.
    if (is_tournament_battle(ctx)) return;
    fe.showSummaryScreen();
    fe.setLabel(LabelId::WindowCaption, "Mandibax");
    ctx.StatsOn = 0;
}

std::string multiple_battle_totals(BattleContext& ctx) {
    SlotValues totals = slot_battle_totals(ctx);
    SlotValues teams = team_totals(ctx, totals);
    SlotMask listed{};
    // Lists slots 1..unitCount; this differs from the battle results, which list every slot with a
    // program path.
    for (int s = 1; s <= ctx.state.unitCount && s <= kMaxUnits; ++s) listed[s] = true;
    std::string out = totals_header();
    for (const PlacedSlot& p : competition_ranking(totals, listed))
        out += total_line(p.place, ctx.units[p.slot], teams[p.slot]);
    return out + totals_footer();
}

}  // namespace mandibax
