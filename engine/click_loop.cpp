/*
 * Runs a battle click by click. battle() calls initialise_battle once, then run_click while
 * running is 1, then end_battle. run_click takes each unit through unit_step in slot order, with
 * currentUnit set to that slot; unit_step applies shield heat, runs the program, then node, cloak,
 * missile and grenade upkeep. After every unit, the click counters, fuel charge, end tests,
 * labels, figures and recording are updated in a fixed order. Any step can set running to 0, and
 * the loop stops after the current click.
 */
#include "engine/click_loop.h"

#include <filesystem>
#include <system_error>

#include "engine/battle_end.h"
#include "engine/click_figures.h"
#include "base/debug_trace.h"
#include "base/text_format.h"
#include "base/unit_text.h"
#include "interpreter/line_fetch.h"
#include "mechanics/arena_cells.h"
#include "mechanics/grenades.h"
#include "mechanics/missiles.h"
#include "mechanics/movement.h"
#include "replay/recording_writer.h"
#include "settings/tuning_index.h"

namespace mandibax {
namespace {

constexpr int kOverheatSprite = 92;

std::string slot_name(int slot) {
    std::string n = std::to_string(slot);
    // Pads to two digits: slot 3 gives "AI #03", slot 10 gives "AI #10".
    return "AI #" + (slot < 10 ? "0" + n : n);
}

// grass.bmp always shows the picture of nogrid.bmp during a battle.
void copy_grass_picture(const BattleContext& ctx) {
    namespace fs = std::filesystem;
    // An empty game path means the current directory; copy errors go into ec and are ignored.
    fs::path folder = ctx.path.empty() ? fs::path(".") : fs::path(ctx.path);
    std::error_code ec;
    if (fs::exists(folder / "nogrid.bmp", ec) && fs::exists(folder / "grass.bmp", ec))
        fs::copy_file(folder / "nogrid.bmp", folder / "grass.bmp",
                      fs::copy_options::overwrite_existing, ec);
}

void update_name_labels(BattleContext& ctx) {
    if (!ctx.fe().showsLabels()) return;
    const BattleState& st = ctx.state;
    for (int s = 1; s <= kMaxUnits; ++s) {
        const Unit& u = ctx.units[s];
        bool visible = ctx.settings.showNames && s <= st.unitCount;
        // Each label sits one cell right of and one cell above its unit; slots beyond unitCount
        // are hidden.
        ctx.fe().nameLabel(s, name_label_text(u), u.x + st.cellWidth, u.y - st.cellHeight, visible);
    }
}

void show_battle_caption(BattleContext& ctx) {
    if (!ctx.fe().showsLabels()) return;
    std::string caption = "Mandibax (" + ctx.state.clickLabel + ") ";
    if (ctx.state.tournamentMode)
        caption += "Tournament";
    else
        caption += "Battle: " + sign_blank(ctx.state.battleNumber) + " of " +
                   std::to_string(ctx.settings.battleCount);
    ctx.fe().setLabel(LabelId::WindowCaption, caption);
}

// At most one unit alive, all fuel spent, or only one team left.
void test_end_conditions(BattleContext& ctx) {
    BattleState& st = ctx.state;
    int deadCount = 0;
    for (int s = 1; s <= st.unitCount; ++s)
        if (ctx.units[s].dead == 1) ++deadCount;
    // With two units one death ends the battle; with one unit it ends after its first click.
    if (deadCount >= st.unitCount - 1) st.running = 0;
    st.aliveCount = static_cast<int16_t>(st.unitCount - deadCount);

    bool allEmpty = true;
    for (int s = 1; s <= kMaxUnits; ++s)
        if (ctx.units[s].fuel >= 1) allEmpty = false;
    if (allEmpty) st.running = 0;

    // The one-team test is skipped only when tournament settings are in force and IFF is disabled.
    if (!(st.tournamentSettings == 1 && ctx.settings.iffDisabled) && teams_left(ctx) == 1) st.running = 0;
}

void report_out_of_fuel(BattleContext& ctx) {
    for (int s = 1; s <= kMaxUnits; ++s)
        if (ctx.units[s].fuel < 0) ctx.units[s].fuel = 0;
    for (int s = 1; s <= kMaxUnits; ++s) {
        Unit& u = ctx.units[s];
        // outOfFuelNoted makes the message appear once per unit; unused slots start with it set.
        if (u.outOfFuelNoted == 0 && u.fuel < 1) {
            u.outOfFuelNoted = 1;
            append_log_line(ctx, s, " runs out of fuel and sputters to a stop awaiting possible doom!");
            u.fuel = 0;
        }
    }
}

}  // namespace

bool shield_heat(BattleContext& ctx, int slot) {
    Unit& u = ctx.units[slot];
    if (ctx.settings.shieldOverheatDisabled) return true;
    // Shield on adds 1 heat, or 2 while cloaked is -1; shield off takes 1 off both heat and
    // cooldown, and both are clamped at 0.
    if (u.shield == 1) u.heat = static_cast<int16_t>(u.heat + (u.cloaked == -1 ? 2 : 1));
    if (u.shield == 0) {
        u.heat--;
        u.cooldown--;
    }
    if (u.heat < 0) u.heat = 0;
    if (u.cooldown < 0) u.cooldown = 0;
    // Returning true lets the unit run its program this step; it stays false while heat is at or
    // above the limit or cooldown is still counting.
    if (u.heat < ctx.settings.overheatLimit && u.cooldown == 0) return true;
    // Starts a shutdown only when none is running and the unit is alive; a dead unit stays blocked
    // without a new shutdown.
    if (u.cooldown == 0 && u.dead == 0) {
        u.cooldown = kOverheatShutdownClicks;
        append_log_line(ctx, slot, " overheats power plant and shuts down to cool off.");
        u.shield = 0;
        ctx.fe().paintit(kOverheatSprite, u.x, u.y, ctx.state.spriteWidth, ctx.state.spriteHeight);
    }
    return false;
}

void initialise_battle(BattleContext& ctx) {
    BattleState& st = ctx.state;
    BattleSettings& set = ctx.settings;
    FrontEnd& fe = ctx.fe();

    if (st.followCamView == -1) {
        fe.setLabel(LabelId::FollowCamStatus, "");
        fe.setLabel(LabelId::FollowCamClicks, "0");
    }
    std::string header = fit_field("Score", 10) + " " + fit_field("Dam", 5) + " " +
                         fit_field("Fuel", 7) + " " + fit_field("Ammo", 5) + " " +
                         fit_field("Burn", 7) + " " + fit_field("Heat", 5);
    fe.setLabel(LabelId::StatisticsHeader, fit_field("Zibbit", 15) + " " + header);
    fe.setLabel(LabelId::FollowCamHeader, header);
    st.clickLabel = click_label_text(0);
    copy_grass_picture(ctx);
    bool textMode = set.viewMode == ViewMode::TextMode;
    fe.setLabel(LabelId::BattleFrame, textMode ? "Fast mode (no battle graphics)" : "Battle simulator");
    fe.showBattleView(textMode);
    fe.loadsound();
    sounds(ctx, SoundCue::StartOrDeath);
    if (set.debugMarked) ctx.debugBuffer = std::string(kDebugBufferHeading);

    st.count = 0;
    for (int s = 1; s <= kMaxUnits; ++s) {
        Unit& u = ctx.units[s];
        u.debugOn = 0;
        u.vars.fill(std::string());
        u.heat = u.cooldown = 0;
        u.missileX = u.missileY = u.grenadeX = u.grenadeY = 0;
        u.queen = u.cloaked = 0;
        u.ifStack.fill(std::string());
        u.ifDepth = 0;
        u.gosubDepth = 0;
    }
    for (auto& row : st.teamTable) row.fill(std::string());
    st.teamRowNext = 1;

    ctx.resultsBlock.clear();
    // Incremented before begin_battle_figures, which uses the new number to decide whether to
    // reset the run's figures.
    st.battleNumber++;
    begin_battle_figures(ctx);
    ctx.debugPasswordGiven = false;
    st.summary += "\r\nBattle play by play:\r\n" + std::string(116, '_') + "\r\n";
    fe.vidset(st.windowSize);

    for (int s = 1; s <= kMaxUnits; ++s) {
        Unit& u = ctx.units[s];
        // Each slot gets its own IFF code here; slot 10 gives "41090".
        u.iffCode = "4109" + std::to_string(s % 10);
        u.dead = 0;
        u.lastScan = "nothing";
        u.score = 0;
        u.fuel = round_to_int16(set.startFuel);
        u.author = "Author Unknown";
        u.layingMines = 0;
        u.shield = 0;
        u.name = slot_name(s);
        u.damage = 0;
        u.outOfFuelNoted = 0;
        u.missileInFlight = 0;
        u.grenadeInFlight = 0;
        u.burnRate = 1;
        u.lineNumber = 1;
        u.onNode = 0;
        u.ammo = round_to_int16(set.startAmmo);
    }
    // Slots beyond unitCount are made dead and empty, so the end tests and the fuel report ignore
    // them.
    for (int s = st.unitCount + 1; s <= kMaxUnits; ++s) {
        Unit& u = ctx.units[s];
        u.fuel = 0;
        u.outOfFuelNoted = 1;
        u.dead = 1;
    }
    update_name_labels(ctx);
    st.clicks = 0;
    st.clickInTen = 0;
}

void unit_step(BattleContext& ctx, int slot) {
    BattleState& st = ctx.state;
    Unit& u = ctx.units[slot];
    if (u.dead == 0) {
        int row = unit_row(ctx, slot), col = unit_column(ctx, slot);
        // Writes the slot number into the cell under a living unit; positions outside the grid are
        // skipped.
        if (inside_grid(row, col))
            st.grid[row][col] = static_cast<int16_t>(slot);
    }
    // read_code runs only when shield_heat allows it.
    if (shield_heat(ctx, slot)) read_code(ctx);
    if (!(ctx.settings.nodeDisabled && st.tournamentSettings == 1)) node_upkeep(ctx);
    if (u.cloaked == -1) cloak_upkeep(ctx);
    // The in-flight flags are checked on every step, so a missile or grenade that lands early
    // stops moving within this click.
    for (int i = 0; i < kMissileStepsPerTurn; ++i)
        if (u.missileInFlight == 1) mek_missile(ctx);
    for (int i = 0; i < kGrenadeStepsPerTurn; ++i)
        if (u.grenadeInFlight == 1) mek_grenade(ctx);
    // The follow cam's texts are built only for a front end that shows them.
    if (st.followCamView == -1 && slot == ctx.followbug && ctx.fe().showsLabels()) {
        ctx.fe().setLabel(LabelId::FollowCamTitle, "Following " + u.name);
        ctx.fe().setLabel(LabelId::FollowCamStatus, follow_cam_line(u));
    }
    if (ctx.StatsOn == -1) ctx.fe().statisticsRow(slot, statistics_line(u));
}

void run_click(BattleContext& ctx) {
    BattleState& st = ctx.state;
    BattleSettings& set = ctx.settings;
    FrontEnd& fe = ctx.fe();

    if (set.viewMode == ViewMode::TextMode) fe.showLog(st.summary);
    for (int s = 1; s <= st.unitCount; ++s) {
        st.currentUnit = static_cast<int16_t>(s);
        unit_step(ctx, s);
    }
    if (set.endIfNotRoaming) {
        // st.count is reset to 0 at battle start and only rises here, so the battle ends on the
        // click where it reaches kRoamingLimit.
        if (st.count == kRoamingLimit) {
            for (int s = 1; s <= kMaxUnits; ++s) ctx.units[s].fuel = 0;
            st.running = 0;
            st.summary += st.clickLabel + " No movement detected, fuel levels depleted to end battle.\r\n";
        }
        st.count++;
    }
    st.clicks++;
    ctx.clicksRun++;
    if (st.followCamView == -1) fe.setLabel(LabelId::FollowCamClicks, std::to_string(st.clicks));
    // A click limit applies only under tournament settings, and 0 means no limit.
    if (st.tournamentSettings == 1 && set.clickLimit != 0 && st.clicks >= set.clickLimit)
        st.running = 0;
    st.clickLabel = click_label_text(st.clicks);
    fe.setLabel(LabelId::ClickLabel, st.clickLabel);
    show_battle_caption(ctx);
    if (st.musicEnded == 1) {
        fe.startBattleMusic();
        st.musicEnded = 0;
    }
    // Every kFuelChargeInterval clicks, each slot pays the tenth-click fuel cost.
    if (++st.clickInTen == kFuelChargeInterval) {
        for (int s = 1; s <= kMaxUnits; ++s)
            ctx.units[s].fuel = static_cast<int16_t>(ctx.units[s].fuel - set.fuelCost[kTenthClickFuelCost]);
        update_name_labels(ctx);
        st.clickInTen = 0;
    }
    test_end_conditions(ctx);
    report_out_of_fuel(ctx);
    for (int s = 1; s <= kMaxUnits && fe.showsLabels(); ++s) {
        const Unit& u = ctx.units[s];
        if (u.damage >= set.maxDamage)
            fe.nameLabel(s, name_label_text(u), u.x + st.cellWidth, u.y - st.cellHeight, false);
    }
    if (set.debugMarked) fe.debugPause();
    // Comes after the end tests and the fuel clamp, so the figures match what the recording writes
    // for the same click.
    note_click_figures(ctx);
    if (set.recordBattle) savemovie(ctx, static_cast<int16_t>(st.clicks));
    fe.yield();
}

void battle(BattleContext& ctx) {
    initialise_battle(ctx);
    while (ctx.state.running == 1) {
        run_click(ctx);
        // Returns without end_battle, so no summary is written.
        if (ctx.upondeath == -1) return;  // the main window is closing: no summary
    }
    end_battle(ctx);
}

void cancel_battle(BattleContext& ctx) {
    BattleState& st = ctx.state;
    st.multipleBattles = 0;
    st.battlesLeft = 1;
    // Clearing tournamentSettings makes is_tournament_battle false for the end_battle that
    // follows.
    st.tournamentSettings = 0;
    st.running = 0;
    st.summary += st.clickLabel + " Battle Terminated by User!";
    ctx.fe().setLabel(LabelId::SummaryButton, "Terminating Battle...  Please Wait.");
}

int teams_left(const BattleContext& ctx) {
    const std::string* lastSeen = nullptr;
    int teams = 0;
    for (int s = 1; s <= kMaxUnits; ++s) {
        const Unit& u = ctx.units[s];
        if (u.dead != 0) continue;
        // Counts a living slot when its IFF code differs from the last counted one; alive codes
        // "A", "A", "B" give 2, and an empty code ahead of any counted slot is not counted.
        if (lastSeen == nullptr ? !u.iffCode.empty() : u.iffCode != *lastSeen) {
            ++teams;
            lastSeen = &u.iffCode;
        }
    }
    return teams;
}

}  // namespace mandibax
