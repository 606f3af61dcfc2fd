// mandibax-cli: shared options and the table of commands. Each command lives
// in its own file and registers itself with a CommandRegistration.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mandibax::cli {

struct Options {
    std::string folder;               // the game folder (the working directory)
    std::optional<uint64_t> seed;
    std::string debugWatchFile;
    bool stats = false;
    std::optional<int> clickLimit;    // --click-limit: the setup field for the run; 0 no limit
    bool json = false;                // --json: a JSON object a battle instead of the summary
    std::vector<std::string> args;    // what follows the command name
};

// Exit statuses.
constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

using CommandFn = std::function<int(Options&)>;

struct Command {
    std::string name;
    std::string synopsis;   // one usage line, without the program name
    CommandFn run;
};

std::vector<Command>& commands();

struct CommandRegistration {
    CommandRegistration(std::string name, std::string synopsis, CommandFn run) {
        commands().push_back({std::move(name), std::move(synopsis), std::move(run)});
    }
};

// A usage error: message on standard error, status 2.
int usage_error(const std::string& message);

// Prepares the game folder (content copied where missing) and makes it the
// working directory. Returns false after printing the reason.
bool enter_game_folder(Options& options);

}  // namespace mandibax::cli
