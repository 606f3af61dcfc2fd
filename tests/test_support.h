// Helpers shared by the core tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/battle_context.h"
#include "base/headless_front_end.h"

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
std::string make_temp_folder();
std::string read_file(const std::string& path);
// A fresh game folder holding the supplied content (sample programs, maps,
// scenarios and data files), as a new player's folder would.
std::string make_supplied_folder();
// A context on that folder with the player's start-up settings loaded.
void load_startup(BattleContext& ctx, const std::string& folder);
void write_file(const std::string& path, const std::string& bytes);

// Runs `attempt` as a user the folder permissions apply to: in a child that
// has given up root when the tests run as root. Answers what it returned.
std::string without_root(const std::function<std::string()>& attempt);

// What an attempt in a read-only folder reported.
struct Attempt {
    bool ok = false;
    std::vector<std::string> messages;
};

// Runs `attempt` on a fresh context whose game folder is `folder`, made
// read-only to it. Root may write anywhere, so under root the attempt runs in
// a child process that has given up root; the outcome comes back through a pipe.
Attempt in_read_only_folder(const std::string& folder, const std::function<bool(BattleContext&)>& attempt);

}  // namespace mandibax::test
