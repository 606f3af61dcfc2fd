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
void writeFile(const std::string& path, const std::string& bytes);

}  // namespace mandibax::test
