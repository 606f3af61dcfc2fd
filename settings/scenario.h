// Scenarios: a whole battle configuration saved under a title (".scn").
#pragma once

#include <string>
#include <vector>

#include "base/battle_context.h"

namespace mandibax {

struct ScenarioEntry {
    std::string title;      // as written after "title=", not trimmed
    std::string fileName;   // the file's name in the game folder
};

// The scenario file's text for the current setup, in the writer's order.
std::string scenario_text(const BattleContext& ctx, const std::string& title,
                          const std::string& musicEntry);

// The file name as the player typed it, with ".scn" appended unless it holds
// ".scn" already in any case.
std::string scenario_file_name(const std::string& typed);

// Writes a scenario into the game folder. Returns an error text, empty on success.
std::string write_scenario(const BattleContext& ctx, const std::string& title,
                           const std::string& typedFileName, const std::string& musicEntry);

// Every title line of every "*.scn" file of the folder, sorted by title.
std::vector<ScenarioEntry> list_scenarios(const std::string& folder);

// Loads a scenario into the setup values and the battle list. False when the
// file cannot be opened, is no regular file or is larger than
// kMaxScenarioFileBytes (`reason` says which; the battle list has been
// emptied all the same).
bool load_scenario(BattleContext& ctx, const std::string& path, std::string* reason = nullptr);

}  // namespace mandibax
