// mandibax-cli battle: one headless battle of the given programs.
#include <iostream>

#include "cli/cli.h"
#include "cli/headless_run.h"
#include "engine/start_sequence.h"

namespace mandibax::cli {
namespace {

int run_battle(Options& options) {
    if (options.args.empty()) return usage_error("battle needs at least one program file");
    if (options.args.size() > 10) return usage_error("a battle takes at most ten programs");
    for (const std::string& a : options.args)
        if (a.rfind("--", 0) == 0) return usage_error("unknown option '" + a + "'");
    if (!enter_game_folder(options)) return kFailed;
    HeadlessRun run(options);
    for (size_t k = 0; k < options.args.size(); ++k) run.ctx.state.battleList[k] = options.args[k];
    // As the setup screen leaves it: the arena's start cells are shared among the listed units.
    run.ctx.state.unitCount = static_cast<int16_t>(options.args.size());
    run.ctx.settings.viewMode = ViewMode::TextMode;
    run.runBattles(start_battle);
    // An unreadable program stops the start before any battle: a failure.
    if (run.ctx.state.battleNumber == 0) {
        run.finish(std::cerr);
        return kFailed;
    }
    return run.finish(std::cout);
}

CommandRegistration reg("battle", "battle PROGRAM...      one battle of up to ten programs, summary to stdout",
                        run_battle);

}  // namespace
}  // namespace mandibax::cli
