// A supplied scenario made ready to run in a fresh game folder with a fixed
// seed and clock, for the battle view's tests, benchmark and screenshots.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/battle_context.h"
#include "base/game_folder.h"
#include "settings/scenario.h"
#include "settings/startup_settings.h"

namespace mandibax::test {

inline std::string supplied_game_folder(const std::string& tag) {
    namespace fs = std::filesystem;
    fs::path folder = fs::temp_directory_path() / ("mandibax-view-" + tag + "-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    prepare_game_folder(folder.string(), {MANDIBAX_BUILD_CONTENT_DIR, MANDIBAX_SOURCE_DIR "/content"});
    return folder.string();
}

// Loads `scenario` of `folder` into ctx as the command line would, then
// applies the view mode. Returns false when the scenario cannot be read.
inline bool prepare_scenario(BattleContext& ctx, const std::string& folder, const std::string& scenario,
                            ViewMode view, uint64_t seed) {
    // The game folder is the working directory, as in the programs.
    std::error_code ec;
    std::filesystem::current_path(folder, ec);
    ctx.path = folder;
    load_startup_settings(ctx);
    ctx.random.setFixedSeed(seed);
    ctx.clock = [] { return static_cast<std::time_t>(1700000000); };
    if (!load_scenario(ctx, folder + "/" + scenario)) return false;
    ctx.settings.viewMode = view;
    return true;
}

}  // namespace mandibax::test
