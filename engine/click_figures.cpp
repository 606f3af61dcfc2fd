/*
 * Records per-click figures for the charts: begin_battle_figures opens a new battle entry in
 * ctx.figures, and note_click_figures adds a snapshot of every slot's score, damage, fuel and dead
 * flag to that entry.
 */
#include "engine/click_figures.h"

namespace mandibax {

void begin_battle_figures(BattleContext& ctx) {
    RunFigures& run = ctx.figures;
    // initialise_battle increments battleNumber before this call, so a run starting from 0 resets
    // the figures at battle 1.
    if (ctx.state.battleNumber <= 1) run = RunFigures{};
    BattleFigures battle;
    battle.battleNumber = ctx.state.battleNumber;
    battle.unitCount = ctx.state.unitCount;
    run.battles.push_back(std::move(battle));
}

void note_click_figures(BattleContext& ctx) {
    RunFigures& run = ctx.figures;
    if (run.battles.empty() || run.cut) return;
    // The limit counts clicks across the whole run; once it is reached, cut is set and no later
    // click of the run is kept.
    if (figure_click_count(run) >= kMaxFigureClicks) {
        run.cut = true;
        return;
    }
    BattleFigures& battle = run.battles.back();
    ClickFigures& click = battle.clicks.emplace_back();
    for (int s = 1; s <= kMaxUnits; ++s) {
        const Unit& u = ctx.units[s];
        click.units[s] = UnitFigures{u.score, u.damage, u.fuel, u.dead};
        // The name is copied only when it differs, so a name given mid-battle replaces the slot
        // default.
        if (battle.names[s] != u.name) battle.names[s] = u.name;
    }
}

}  // namespace mandibax
