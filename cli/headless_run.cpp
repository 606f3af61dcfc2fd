#include "cli/headless_run.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "settings/startup_settings.h"

namespace mandibax::cli {

HeadlessRun::HeadlessRun(const Options& opts) : options(opts) {
    ctx.frontEnd = &frontEnd;
    frontEnd.labelsShown = false;  // nothing here shows captions or labels
    ctx.path = options.folder;
    load_startup_settings(ctx);
    if (options.seed) ctx.random.setFixedSeed(options.seed);
    else ctx.random.reseedFromClock();
}

void HeadlessRun::runBattles(const std::function<void(BattleContext&)>& battles) {
    auto begin = std::chrono::steady_clock::now();
    ranBattles = true;
    battles(ctx);
    battleTime += std::chrono::steady_clock::now() - begin;
}

std::string stats_line(uint64_t clicks, uint64_t lines, double seconds) {
    std::ostringstream s;
    s.setf(std::ios::fixed);
    s.precision(3);
    s << "clicks " << clicks << " lines " << lines << " seconds " << seconds;
    return s.str();
}

int HeadlessRun::finish(std::ostream& out) {
    for (const std::string& m : frontEnd.messages) std::cerr << m << "\n";
    if (options.stats && ranBattles)
        std::cerr << stats_line(ctx.clicksRun, ctx.linesDispatched,
                               std::chrono::duration<double>(battleTime).count())
                  << "\n";
    if (!options.debugWatchFile.empty()) {
        std::ofstream f(options.debugWatchFile, std::ios::binary);
        f << ctx.debugBuffer;
        if (!f) {
            std::cerr << "Cannot write the debug watch file " << options.debugWatchFile << "\n";
            return kFailed;
        }
    }
    out << ctx.state.summary;
    return kOk;
}

}  // namespace mandibax::cli
