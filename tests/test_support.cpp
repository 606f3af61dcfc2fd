#include "tests/test_support.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/click_loop.h"
#include "engine/game_folder.h"
#include "settings/startup_settings.h"

namespace mandibax::test {

TestBattle::TestBattle() {
    ctx.frontEnd = &frontEnd;
    ctx.random.setFixedSeed(12345);
}

void TestBattle::useSlots(int n) {
    ctx.state.unitCount = static_cast<int16_t>(n);
    for (int s = 1; s <= n; ++s) ctx.units[s].programPath = "unit" + std::to_string(s) + ".ai";
    initialise_battle(ctx);
}

std::string makeTempFolder() {
    namespace fs = std::filesystem;
    static int counter = 0;
    fs::path p = fs::temp_directory_path() /
                 ("mandibax-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(p);
    fs::create_directories(p);
    return p.string();
}

std::string makeSuppliedFolder() {
    std::string folder = makeTempFolder();
    prepareGameFolder(folder, {MANDIBAX_BUILD_CONTENT_DIR, MANDIBAX_SOURCE_DIR "/content"});
    return folder;
}

void loadStartup(BattleContext& ctx, const std::string& folder) {
    ctx.path = folder;
    load_startup_settings(ctx);
}

std::string readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary);
    f << bytes;
}

}  // namespace mandibax::test
