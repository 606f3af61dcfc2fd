/*
 * Sets up a battle context the way the desktop start-up does, runs a command's battles under a
 * progress line and a timer, then reports what happened. The constructor points the context at
 * this run's own front end, loads the start-up settings from the folder and seeds the random
 * source. runBattles applies the per-run options and hooks around the caller's battle function.
 * finish prints the messages, the stats and either the summary or the JSON, and turns failures
 * into the exit status. Commands construct the run, may set plannedBattles, run their battles and
 * call finish last.
 */
#include "cli/headless_run.h"

#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <sstream>

#include "base/file_io.h"
#include "base/windows1252.h"
#include "cli/battle_json.h"
#include "settings/startup_settings.h"

namespace mandibax::cli {

HeadlessRun::HeadlessRun(const Options& opts) : options(opts) {
    ctx.frontEnd = &frontEnd;
    frontEnd.labelsShown = false;  // nothing here shows captions or labels
    ctx.path = options.folder;
    load_startup_settings(ctx);
    // Without a seed the clock seeds the generator, so two runs of the same battle can differ.
    if (options.seed) ctx.random.setFixedSeed(options.seed);
    else ctx.random.reseedFromClock();
}

void HeadlessRun::runBattles(const std::function<void(BattleContext&)>& battles) {
    // After the settings file and any scenario were read: the option wins.
    if (options.clickLimit) ctx.settings.clickLimit = *options.clickLimit;
    // Each battle that ends appends its JSON line to json, which finish prints in place of the
    // summary.
    if (options.json) ctx.battleEnded = [this](const BattleContext& c) { json += battle_json(c); };
    // With no planned count the settings' battle count is used, and at least one battle is
    // planned: a count of 0 still shows "of 1".
    const int planned = plannedBattles > 0 ? plannedBattles : std::max<int>(ctx.settings.battleCount, 1);
    ProgressLine progress(ctx, planned, isatty(STDERR_FILENO) == 1);
    // Both hooks capture the local progress line by reference, so they are reset to null below,
    // before it goes out of scope.
    frontEnd.onTick = [&progress] { progress.tick(); };
    frontEnd.onWait = [&progress](int battle, int clicks) { progress.tick(battle, clicks); };
    auto begin = std::chrono::steady_clock::now();
    ranBattles = true;
    battles(ctx);
    frontEnd.onTick = nullptr;
    frontEnd.onWait = nullptr;
    progress.clear();
    // The time is added rather than assigned, so several calls to runBattles add up in the --stats
    // seconds.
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
    // The game's texts are Windows-1252; a terminal or pipe gets UTF-8.
    for (const std::string& m : frontEnd.messages) std::cerr << windows1252_to_utf8(m) << "\n";
    if (options.stats && ranBattles)
        std::cerr << stats_line(ctx.clicksRun, ctx.linesDispatched,
                               std::chrono::duration<double>(battleTime).count())
                  << "\n";
    // A failed recording or a failed debug watch write makes the status kFailed; the summary is
    // still printed.
    int status = ctx.recordingFailed ? kFailed : kOk;
    if (!options.debugWatchFile.empty()) {
        std::string error;
        if (!write_file_atomically(options.debugWatchFile, ctx.debugBuffer, error)) {
            std::cerr << windows1252_to_utf8(error) << "\n";
            status = kFailed;
        }
    }
    // --json replaces the text summary on standard output, wherever the
    // summary itself goes.
    if (options.json) std::cout << json;
    else out << windows1252_to_utf8(ctx.state.summary);
    return status;
}

}  // namespace mandibax::cli
