// Helpers shared by the core tests.
#pragma once

#include <string>

#include "engine/battle_context.h"
#include "engine/headless_front_end.h"

namespace mandibax::test {

// A context with the headless front end, a fixed seed and the 640x480 sizes.
struct TestBattle {
    TestBattle();
    HeadlessFrontEnd frontEnd;
    BattleContext ctx;
    // Makes slots 1..n in use, alive and fuelled as a battle start would.
    void useSlots(int n);
};

// A fresh empty folder under the system's temporary folder.
std::string makeTempFolder();
std::string readFile(const std::string& path);
// A fresh game folder holding the supplied content (sample programs, maps,
// scenarios and data files), as a new player's folder would.
std::string makeSuppliedFolder();
// A context on that folder with the player's start-up settings loaded.
void loadStartup(BattleContext& ctx, const std::string& folder);
void writeFile(const std::string& path, const std::string& bytes);

}  // namespace mandibax::test
