/*
 * Sets up the benchmarks' game folder and contexts. A temporary folder is prepared once per
 * process from the built or source content, each BenchContext points its context and the working
 * directory at it and loads its start-up settings, and set_up_battle then fills the battle list
 * and settings for one run.
 */
#include "bench/bench_game.h"

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "base/game_folder.h"
#include "settings/startup_settings.h"

namespace mandibax::bench {
namespace fs = std::filesystem;

const std::vector<std::string> kSamplePrograms = {
    "wanderer.ai",  "turret.ai",      "hunter.ai", "sniper.ai", "grenadier.ai",
    "minelayer.ai", "nodeholder.ai", "pack_leader.ai", "raider.ai", "queen.ai"};

namespace {

struct TemporaryFolder {
    TemporaryFolder() {
        std::string pattern = (fs::temp_directory_path() / "mandibax-bench-XXXXXX").string();
        // mkdtemp replaces the XXXXXX of pattern in place, so pattern then holds the made folder's
        // name.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temp folder");
        path = pattern;
        std::string error = prepare_game_folder(
            path, {std::string(MANDIBAX_BUILD_DIR) + "/content", std::string(MANDIBAX_SOURCE_DIR) + "/content"});
        if (!error.empty()) throw std::runtime_error(error);
        for (const std::string& p : kSamplePrograms)
            if (!fs::exists(fs::path(path) / p))
                throw std::runtime_error(p + " missing: build the content target first");
    }
    ~TemporaryFolder() {
        std::error_code ec;
        // The error_code form keeps a failed removal from throwing while the process exits.
        fs::remove_all(path, ec);
    }
    std::string path;
};

}  // namespace

const std::string& bench_game_folder() {
    static TemporaryFolder folder;
    return folder.path;
}

BenchContext::BenchContext() {
    ctx.frontEnd = &frontEnd;
    frontEnd.labelsShown = false;  // as in mandibax-cli
    ctx.path = bench_game_folder();
    // Files of the game folder are named relative to it, as in mandibax-cli.
    fs::current_path(ctx.path);
    load_startup_settings(ctx);
    ctx.random.setFixedSeed(1);
}

void set_up_battle(BattleContext& ctx, int units, int clickLimit, bool oneCommandPerClick) {
    // Every entry is cleared first, so a smaller unit count leaves no programs from an earlier
    // set-up; the samples repeat after the tenth.
    for (auto& entry : ctx.state.battleList) entry.clear();
    for (int k = 0; k < units; ++k) ctx.state.battleList[k] = kSamplePrograms[k % kSamplePrograms.size()];
    ctx.settings.mapFile = "open.map";
    ctx.settings.clickLimit = clickLimit;
    ctx.settings.oneCommandPerClick = oneCommandPerClick;
    ctx.settings.viewMode = ViewMode::TextMode;
    ctx.settings.recordBattle = false;
}

double peak_resident_mi_b() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports KiB
}

}  // namespace mandibax::bench
