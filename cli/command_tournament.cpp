// mandibax-cli tournament: a headless tournament of the given programs.
#include <algorithm>
#include <iostream>
#include <thread>

#include "cli/cli.h"
#include "cli/headless_run.h"
#include "engine/tournament_run.h"
#include "interpreter/program_loader.h"
#include "settings/tournament.h"

namespace mandibax::cli {
namespace {

int run_tournament_command(Options& options) {
    bool randomize = false;
    // Battles fought at once; any number gives the same output.
    int jobs = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    std::vector<std::string> entrants;
    for (size_t i = 0; i < options.args.size(); ++i) {
        const std::string& a = options.args[i];
        if (a == "--randomize") {
            randomize = true;
        } else if (a == "--jobs") {
            const std::string n = i + 1 < options.args.size() ? options.args[++i] : std::string();
            if (n.empty() || n.size() > 4 || n.find_first_not_of("0123456789") != std::string::npos ||
                std::stoi(n) < 1)
                return usage_error("--jobs needs a whole number from 1 to 9999");
            jobs = std::stoi(n);
        } else if (a.rfind("--", 0) == 0) return usage_error("unknown option '" + a + "'");
        else entrants.push_back(a);
    }
    if (entrants.empty()) return usage_error("tournament needs its entrants' program files");
    if (!enter_game_folder(options)) return kFailed;
    HeadlessRun run(options);
    // The tournament fights from its own list: another tournament in the
    // same folder may write tbattle.dat while this one runs.
    std::vector<std::string> lines;
    std::string refusal = write_tournament_entrants(run.ctx, entrants, randomize, &lines);
    if (!refusal.empty()) {
        std::cerr << refusal << "\n";
        return kFailed;
    }
    run.plannedBattles = planned_tournament_battles(static_cast<int>(entrants.size()), run.ctx.tbattlecount);
    run.runBattles([&run, &lines, jobs](BattleContext& ctx) {
        const auto waiting = [&run](int battle, int clicks) {
            if (run.frontEnd.onWait) run.frontEnd.onWait(battle, clicks);
        };
        run_parallel_tournament(ctx, jobs, TournamentWatch{}, waiting, &lines);
    });
    // "Tournament is Complete" is the runner's closing message, not news here.
    auto& messages = run.frontEnd.messages;
    if (!messages.empty() && messages.back() == "Tournament is Complete") messages.pop_back();
    // A group whose program cannot be read was never fought: no success.
    bool unreadable = false;
    for (const std::string& m : messages) unreadable = unreadable || m.rfind(kCorruptProgramFile, 0) == 0;
    run.ctx.state.summary = run.ctx.state.tournamentSummary;
    int status = run.finish(std::cout);
    return unreadable ? kFailed : status;
}

CommandRegistration reg("tournament",
                        "tournament [--randomize] [--jobs N] ENTRANT...  a tournament, its summary to stdout\n"
                        "                      (--jobs: battles fought at once, default the number of cores)",
                        run_tournament_command);

}  // namespace
}  // namespace mandibax::cli
