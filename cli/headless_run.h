// A battle context with the headless front end, set up as the desktop program
// sets up its own at start-up.
#pragma once

#include <ostream>

#include "cli/cli.h"
#include "engine/battle_context.h"
#include "engine/headless_front_end.h"

namespace mandibax::cli {

struct HeadlessRun {
    explicit HeadlessRun(const Options& options);

    // Prints the messages the run showed to standard error and the summary to
    // `out`; writes the debug watch file when asked. Returns the exit status.
    int finish(std::ostream& out);

    const Options& options;
    HeadlessFrontEnd frontEnd;
    BattleContext ctx;
};

}  // namespace mandibax::cli
