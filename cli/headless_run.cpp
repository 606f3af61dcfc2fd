#include "cli/headless_run.h"

#include <fstream>
#include <iostream>

#include "settings/startup_settings.h"

namespace mandibax::cli {

HeadlessRun::HeadlessRun(const Options& opts) : options(opts) {
    ctx.frontEnd = &frontEnd;
    ctx.path = options.folder;
    load_startup_settings(ctx);
    if (options.seed) ctx.random.setFixedSeed(options.seed);
    else ctx.random.reseedFromClock();
}

int HeadlessRun::finish(std::ostream& out) {
    for (const std::string& m : frontEnd.messages) std::cerr << m << "\n";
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
