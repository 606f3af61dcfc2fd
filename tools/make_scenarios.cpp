// Writes the supplied scenarios with the game's own scenario writer.
// Usage: make_scenarios OUTPUT_FOLDER
#include <iostream>
#include <string>
#include <vector>

#include "base/battle_context.h"
#include "settings/scenario.h"

using namespace mandibax;

namespace {

// One supplied scenario: the file it is written to, its title, its map, the unit programs in
// battle-list order, and a function that sets the settings that differ for it.
struct Supplied {
    const char* file;
    const char* title;
    const char* map;
    std::vector<std::string> units;
    void (*tune)(BattleSettings&);
};

// Each tune function changes only the fields it names, and every other setting keeps the value a
// fresh BattleContext gives it. The minefield scenario reuses this one, so it also gets a
// 3000-click limit.
void duel(BattleSettings& s) { s.clickLimit = 3000; }
void crowd(BattleSettings& s) { s.clickLimit = 5000; }
void teams(BattleSettings& s) {
    s.iffDisabled = false;
    s.queenDeathEnds = true;
    s.clickLimit = 5000;
}
void node(BattleSettings& s) {
    s.nodeDisabled = false;
    s.positionNode = true;
    s.positionNodeX = 22;
    s.positionNodeY = 15;
    s.nodeFuel = 5;
    s.nodeAmmo = 1;
    s.clickLimit = 4000;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_scenarios OUTPUT_FOLDER\n";
        return 2;
    }
    const std::vector<Supplied> supplied = {
        {"duel.scn", "Duel: Hunter against Wanderer", "open.map", {"hunter.ai", "wanderer.ai"}, duel},
        {"freeforall.scn", "Free-for-all of ten", "open.map",
         {"wanderer.ai", "turret.ai", "hunter.ai", "sniper.ai", "grenadier.ai", "minelayer.ai",
          "nodeholder.ai", "pack_leader.ai", "raider.ai", "queen.ai"},
         crowd},
        {"teambattle.scn", "Team battle: the Pack against the Hive", "teams.map",
         {"pack_leader.ai", "queen.ai", "pack_scout.ai", "guard.ai", "hunter.ai", "guard.ai"}, teams},
        {"nodebattle.scn", "Node battle in the fortress", "fortress.map",
         {"nodeholder.ai", "nodeholder.ai", "hunter.ai", "sniper.ai", "grenadier.ai"}, node},
        {"minefield.scn", "Minefield crossing", "minefield.map",
         {"minelayer.ai", "wanderer.ai", "raider.ai", "sniper.ai"}, duel},
    };
    for (const Supplied& s : supplied) {
        // Each scenario gets a new context, so no tuning or battle list carries over from the one
        // before.
        BattleContext ctx;
        ctx.path = argv[1];
        ctx.settings.mapFile = s.map;
        ctx.settings.backgroundTitle = "Blue Coblestone";
        ctx.settings.windowSize = 3;
        // Unit k goes to battle-list slot k, so the ten units of the free-for-all fill slots 0 to
        // 9.
        for (size_t k = 0; k < s.units.size(); ++k) ctx.state.battleList[k] = s.units[k];
        s.tune(ctx.settings);
        // An empty string means the scenario was written. Otherwise the message is printed, the
        // run ends with 1, and the scenarios after it are not written.
        std::string error = write_scenario(ctx, s.title, s.file, "");
        if (!error.empty()) {
            std::cerr << error << "\n";
            return 1;
        }
    }
    return 0;
}
