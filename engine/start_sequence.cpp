/*
 * Sets up and runs a battle or a series of battles from the settings. start_battle sets labels,
 * music and the sprite sizes of the chosen window size, and fills unit slots from the battle list
 * with start positions from kStartTable. It then calls map and open_ai and fights one battle, or a
 * series through run_several_battles. The running flag ends the start early: when map or open_ai
 * clears it, the load screen is hidden and nothing is fought. An upondeath of -1 leaves the run
 * partway. The settings grid is built after loading and put ahead of the finished summary.
 */
#include "engine/start_sequence.h"

#include "engine/arena_setup.h"
#include "engine/battle_end.h"
#include "engine/click_loop.h"
#include "engine/settings_grid.h"
#include "base/text_format.h"
#include "interpreter/program_loader.h"
#include "replay/recording_writer.h"

namespace mandibax {

// Indexed by battle-list entry, not by unit slot; x and y are in sprite cells, so entry 0 starts
// near cell 3, 2 facing south.
const StartPosition kStartTable[kMaxUnits] = {
    {3, 2, kSouth},   {39, 26, kNorth}, {3, 26, kSouth}, {39, 2, kNorth},
    {21, 0, kSouth},  {21, 29, kNorth}, {0, 14, kEast},  {42, 15, kWest},
    {17, 15, kNorth}, {25, 14, kSouth},
};

namespace {

// One row per window size 1, 2 and 3, in WindowSizeRow's field order: size 1 has 13 by 12 sprites
// and steps 6, 6, 6, 7.
const WindowSizeRow kWindowSizes[3] = {
    {13, 12, 6, 6, 6, 7},
    {17, 15, 7, 8, 8, 9},
    {22, 21, 10, 11, 11, 11},
};

int16_t scaled(int whole, int16_t size) {
    // Example: whole 3 at sprite width 13 gives (3 + 0.933...) * 13 = 51.13, rounded to 51.
    return round_to_int16((whole + 14.0 / 15.0) * size);
}

// Several battles in a row: each further battle gets a fresh arena.
void run_several_battles(BattleContext& ctx) {
    BattleState& st = ctx.state;
    FrontEnd& fe = ctx.fe();
    std::string accumulated;
    while (st.battlesLeft > 0) {
        // Programs are loaded again only when redo is -1.
        if (ctx.redo == -1) {
            fe.setLabel(LabelId::LoadParticipantsHeading, "Zibbits Participating:");
            open_ai(ctx);
        }
        if (st.followCamView == -1) fe.setLabel(LabelId::FollowCamStatus, "Loading Matrix...");
        if (st.multipleBattles == -1) battle(ctx);
        // A death stop returns at once, so the summary gets neither the totals nor the earlier
        // battles' summaries.
        if (ctx.upondeath == -1) return;
        st.battlesLeft--;
        st.running = 1;
        accumulated += st.summary;
        st.summary.clear();
        // The arena is rebuilt only when another battle follows.
        if (st.battlesLeft != 0) {
            map(ctx);
            fe.showLoadScreen(false);
        }
    }
    // The totals come first, then each battle's summary in the order fought.
    st.summary = multiple_battle_totals(ctx) + accumulated;
}

}  // namespace

const WindowSizeRow& window_size_row(int windowSize) {
    // Any size outside 1..3, such as 0 or 4, falls back to the first row; start_battle clamps
    // st.windowSize the same way.
    if (windowSize < 1 || windowSize > 3) windowSize = 1;
    return kWindowSizes[windowSize - 1];
}

void apply_start_position(BattleContext& ctx, int slot, int k) {
    Unit& u = ctx.units[slot];
    u.x = scaled(kStartTable[k].wholeX, ctx.state.spriteWidth);
    u.y = scaled(kStartTable[k].wholeY, ctx.state.spriteHeight);
    u.heading = kStartTable[k].heading;
}

void start_battle(BattleContext& ctx) {
    BattleState& st = ctx.state;
    BattleSettings& set = ctx.settings;
    FrontEnd& fe = ctx.fe();

    fe.setLabel(LabelId::SoundButton, set.soundEffects ? "&Sound off" : "&Sound on");
    fe.setLabel(LabelId::NamesButton, set.showNames ? "&Names off" : "&Names on");
    ctx.followbug = static_cast<int16_t>(set.markedUnit);
    st.followCamView = 0;
    st.settingUpArena = 0;
    if (set.viewMode == ViewMode::FollowCam) {
        st.followCamView = -1;
        fe.showFollowCam(true);
        fe.setLabel(LabelId::FollowCamStatus, "Loading Matrix...");
    }
    if (st.tournamentRunning != -1) {
        st.musicEnded = 0;
        st.musicOn = 1;
        fe.setLabel(LabelId::MusicButton, "Pause music");
        fe.enableMusicButton(set.musicSource != MusicSource::None);
        // A music list entry is a 24-column title followed by the file name.
        if (set.musicSource == MusicSource::Midi && !set.musicEntry.empty())
            st.musicFile = set.musicEntry.size() > 24
                               ? std::string(trim_blanks(std::string_view(set.musicEntry).substr(24)))
                               : std::string();
        if (set.musicSource == MusicSource::Midi && ctx.scenariofile.empty())
            fe.startBattleMusic();
    }
    if (set.musicSource == MusicSource::Cd) {
        sounds(ctx, SoundCue::CdMusic);
    }
    ctx.StatsOn = 0;

    const WindowSizeRow& size = window_size_row(set.windowSize);
    st.spriteWidth = size.spriteWidth;
    st.spriteHeight = size.spriteHeight;
    st.cellWidth = size.spriteWidth;
    st.cellHeight = size.spriteHeight;
    st.stepY1 = size.stepY1;
    st.stepY2 = size.stepY2;
    st.stepX1 = size.stepX1;
    st.stepX2 = size.stepX2;

    // A tournament fights exactly one battle per call and keeps its battle number; otherwise the
    // number restarts at 0, and a count above 1 selects the several-battles path.
    if (st.tournamentMode) {
        st.multipleBattles = 0;
        st.battlesLeft = 1;
        set.battleCount = 1;
    } else {
        st.battleNumber = 0;
        st.multipleBattles = set.battleCount > 1 ? -1 : 0;
        st.battlesLeft = static_cast<int16_t>(set.battleCount);
    }
    st.loadProgress = 0;
    fe.setLoadProgress(0);
    st.windowSize = static_cast<int16_t>(set.windowSize >= 1 && set.windowSize <= 3 ? set.windowSize : 1);

    // With zero ammo, damage or fuel nothing is loaded; only the labels, music and sizes set above
    // take effect.
    if (set.startAmmo == 0 || set.maxDamage == 0 || set.startFuel == 0) return;

    fe.setLabel(LabelId::LoadParticipantsHeading, "Zibbits Participating:");
    fe.clearParticipants();
    fe.showLoadScreen(true);
    st.summary.clear();
    fe.showDebugOverlay(false);
    fe.showBattleView(set.viewMode == ViewMode::TextMode);
    fe.setLabel(LabelId::BattleFrame, "Processing battle simulation");

    // Slots run 1..kMaxUnits, and each one is cleared so no path or total from a previous run
    // remains.
    for (int s = 1; s <= kMaxUnits; ++s) {
        Unit& u = ctx.units[s];
        u.x = u.y = u.heading = 0;
        u.programPath.clear();
        u.battleTotal = 0;
    }
    // Non-blank entries are packed into slots from 1 but keep their own list entry's start
    // position: entries 0 and 2 go to slots 1 and 2 at kStartTable[0] and kStartTable[2].
    int n = 1;
    for (int k = 0; k < kMaxUnits; ++k) {
        if (trim_blanks(st.battleList[k]).empty()) continue;
        ctx.units[n].programPath = st.battleList[k];
        apply_start_position(ctx, n, k);
        ++n;
    }

    st.running = 1;
    fe.setLabel(LabelId::LoadStatus, "Loading");
    map(ctx);
    if (st.running == 0) {
        fe.showLoadScreen(false);
        return;
    }
    fe.setLabel(LabelId::LoadStatus, "Compiling");
    fe.showDebugOverlay(set.debugMarked);
    open_ai(ctx);
    if (st.running == 0) {
        fe.showLoadScreen(false);
        return;
    }
    if (set.useTournamentBattleSettings) st.tournamentSettings = 1;
    // Built once, after the programs are loaded, and put ahead of the final summary.
    ctx.settingsGrid = set.settingsInSummary ? build_settings_grid(ctx) : std::string();

    if (st.multipleBattles != -1 || st.tournamentMode) {
        if (st.running != 0) battle(ctx);
    } else {
        run_several_battles(ctx);
    }
    // A tournament's recording spans all its battles.
    if (!st.tournamentMode) finish_recording(ctx);
    // After a death stop, running and the follow-cam view are left as they are.
    if (ctx.upondeath == -1) return;
    st.summary = ctx.settingsGrid + st.summary;
    st.running = 0;
    fe.showFollowCam(false);
}

}  // namespace mandibax
