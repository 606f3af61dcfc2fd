// The game's own command-line switches, run headless: /S: runs a scenario's
// battle, /B: saves its summary, /M: records it, /? shows the switches.
#include <iostream>
#include <sstream>

#include "cli/cli.h"
#include "cli/headless_run.h"
#include "base/file_io.h"
#include "base/game_folder.h"
#include "engine/start_sequence.h"
#include "settings/command_line.h"
#include "settings/scenario.h"

namespace mandibax::cli {
namespace {

// The start values a battle cannot begin without that read as 0, named.
std::string zero_start_values(const BattleSettings& s) {
    // Joins the names of the zero values with " and ": zero ammunition and fuel give "ammunition
    // and fuel". An empty result means none of the three is zero.
    std::string names;
    auto name = [&](bool zero, const char* what) {
        if (!zero) return;
        if (!names.empty()) names += " and ";
        names += what;
    };
    name(s.startAmmo == 0, "ammunition");
    name(s.maxDamage == 0, "maximum damage");
    name(s.startFuel == 0, "fuel");
    return names;
}

// Each argument must start with '/'. Help is printed first, /E: is then refused, and a missing /S:
// is only accepted when help was asked for.
int run_switches(Options& options) {
    for (const std::string& a : options.args)
        if (a.empty() || a[0] != '/') return usage_error("unknown command or option '" + a + "'");
    CommandLine line = parse_command_line(options.args);
    if (line.help)
        for (const char* text : kCommandLineHelp) std::cout << text << "\n";
    if (!line.openeditfile.empty())
        return usage_error("/E: opens the editor of the desktop program, not available here");
    if (line.scenariofile.empty()) {
        if (line.help) return kOk;
        return usage_error("/S: names no scenario file");
    }
    if (!enter_game_folder(options)) return kFailed;

    HeadlessRun run(options);
    BattleContext& ctx = run.ctx;
    ctx.scenariofile = line.scenariofile;
    ctx.battlerecord = line.battlerecord;
    ctx.movierecord = line.movierecord;
    // /M: turns recording on and sends it to the named file.
    if (!ctx.movierecord.empty()) {
        ctx.settings.recordBattle = true;
        ctx.settings.recordFile = ctx.movierecord;
    }
    std::string reason;
    if (!load_scenario(ctx, ctx.scenariofile, &reason)) {
        std::cerr << "Cannot open the scenario file " << ctx.scenariofile
                  << (reason.empty() ? "" : ": " + reason) << "\n";
        return kFailed;
    }
    // The start refuses such a battle without a word; here it is said why.
    if (std::string zero = zero_start_values(ctx.settings); !zero.empty()) {
        // The verb follows the count: "its fuel reads as 0" but "its ammunition and fuel read as
        // 0".
        const bool several = zero.find(" and ") != std::string::npos;
        std::cerr << "Cannot start the battle of " << ctx.scenariofile << ": its " << zero
                  << (several ? " read" : " reads") << " as 0.\n";
        return kFailed;
    }
    ctx.settings.viewMode = ViewMode::TextMode;
    run.runBattles(start_battle);
    // A battle number still at 0 means the start stopped before any battle, so its messages go to
    // standard error.
    bool ran = ctx.state.battleNumber > 0;
    if (!ran) {
        run.finish(std::cerr);
        return kFailed;
    }
    // Without /B: the summary goes to standard output.
    if (ctx.battlerecord.empty()) return run.finish(std::cout);
    ctx.settings.summaryFile = ctx.battlerecord;
    std::string error;
    // The summary is written with a trailing CR LF to the path that find_in_folder gives for it in
    // the game folder.
    if (!write_file_atomically(find_in_folder(ctx.path, ctx.settings.summaryFile), ctx.state.summary + "\r\n",
                             error)) {
        std::cerr << error << "\n";
        return kFailed;
    }
    // finish writes into a stream that is thrown away, since the summary was saved with /B:; its
    // return value is still the exit status.
    std::ostringstream none;
    return run.finish(none);
}

CommandRegistration reg("/", "/S:SCENARIO [/B:SUMMARY] [/M:RECORDING]  run a scenario's battle unattended",
                        run_switches);

}  // namespace
}  // namespace mandibax::cli
