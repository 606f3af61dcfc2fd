// A battle context with the headless front end, set up as the desktop program
// sets up its own at start-up.
#pragma once

#include <chrono>
#include <functional>
#include <ostream>
#include <string>

#include "cli/cli.h"
#include "base/battle_context.h"
#include "cli/progress_line.h"

namespace mandibax::cli {

struct HeadlessRun {
    explicit HeadlessRun(const Options& options);

    // Runs the battles of the command, timing them for --stats, with the
    // run's --click-limit, --json and progress line.
    void runBattles(const std::function<void(BattleContext&)>& battles);

    // Prints the messages the run showed to standard error and the summary to
    // `out`; writes the debug watch file when asked. Returns the exit status.
    int finish(std::ostream& out);

    const Options& options;
    ProgressFrontEnd frontEnd;
    BattleContext ctx;
    std::chrono::steady_clock::duration battleTime{};
    bool ranBattles = false;   // only runs of battles print --stats
    int plannedBattles = 0;    // for the progress line; 0: the settings' battle count
    std::string json;          // --json: a line for each battle ended
};

// The --stats line: "clicks N lines N seconds S".
std::string stats_line(uint64_t clicks, uint64_t lines, double seconds);

}  // namespace mandibax::cli
