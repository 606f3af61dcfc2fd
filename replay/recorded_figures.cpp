/*
 * Groups a recording's clicks into battles of per-slot score, damage, fuel and dead figures, and
 * stops with run.cut once the figure click limit is reached.
 */
#include "replay/recorded_figures.h"

namespace mandibax {

RunFigures recorded_figures(const Recording& recording) {
    RunFigures run;
    int unitCount = 0;
    for (int s = 1; s <= kMaxUnits; ++s)
        if (!recording.programPaths[s].empty()) unitCount = s;
    for (const RecordedClick& recorded : recording.clicks) {
        const int number = recorded.units[1].battleNumber;
        // Slot 1's battle number decides the battle, so a number that comes back after another one
        // starts a new battle.
        if (run.battles.empty() || run.battles.back().battleNumber != number) {
            BattleFigures battle;
            battle.battleNumber = number;
            battle.unitCount = unitCount;
            run.battles.push_back(std::move(battle));
        }
        if (figure_click_count(run) >= kMaxFigureClicks) {
            run.cut = true;
            break;
        }
        BattleFigures& battle = run.battles.back();
        ClickFigures& click = battle.clicks.emplace_back();
        for (int s = 1; s <= kMaxUnits; ++s) {
            const RecordedSlot& r = recorded.units[s];
            click.units[s] = UnitFigures{r.score, r.damage, r.fuel, r.dead};
            // Rewritten on each click, so the last click's names stand.
            battle.names[s] = r.name;
        }
    }
    return run;
}

}  // namespace mandibax
