// mandibax-cli: battles, tournaments and file tools without a window.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <new>
#include <stdexcept>
#include <string>

#include "cli/cli.h"
#include "base/file_io.h"
#include "base/game_folder.h"
#include "base/supplied_content.h"

namespace mandibax::cli {

// A function-local static is built on its first call, so code running during static
// initialisation, before main, can already add commands to it.
std::vector<Command>& commands() {
    static std::vector<Command> table;
    return table;
}

int usage_error(const std::string& message) {
    std::cerr << "mandibax-cli: " << message << "\n"
              << "Try 'mandibax-cli --help'.\n";
    return kUsage;
}

// An empty folder option gets the default folder. The folder is entered only if the supplied
// content was located without error, and any error is printed once to standard error.
bool enter_game_folder(Options& options) {
    if (options.folder.empty()) options.folder = default_game_folder();
    std::string error;
    std::vector<std::string> content = locate_supplied_content(error);
    if (error.empty()) error = mandibax::enter_game_folder(options.folder, content);
    if (!error.empty()) std::cerr << error << "\n";
    return error.empty();
}

namespace {

void print_help() {
    std::cout << "Usage: mandibax-cli [OPTIONS] COMMAND [ARGUMENTS]\n\n"
                 "Options shared by every command:\n"
                 "  --folder DIR        the game folder (default: $XDG_DATA_HOME/mandibax)\n"
                 "  --seed N            make the run reproducible\n"
                 "  --debug-watch FILE  write the debug buffer to FILE after a run\n"
                 "  --stats             print clicks, lines and seconds after a run\n"
                 "  --click-limit N     battle, tournament, /S:: end each battle at click N\n"
                 "                      (0 means no limit; default: the settings file's)\n"
                 "  --json              battle, tournament, /S:: one JSON object a battle on\n"
                 "                      standard output instead of the summary\n"
                 "  --help              show this text\n\n"
                 "Commands:\n";
    // Commands are listed in the order they sit in the table.
    for (const Command& c : commands()) std::cout << "  mandibax-cli " << c.synopsis << "\n";
}

// Accepts a decimal number within unsigned long long range. errno catches overflow, for example
// twenty digits beyond the maximum. *end catches trailing text such as "12x". A leading '-' is
// refused because strtoull would accept it and wrap the value.
bool parse_seed(const std::string& text, uint64_t& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtoull sets errno only on failure, so errno is cleared first; otherwise an old value would
    // read as a failure.
    errno = 0;
    unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || text[0] == '-') return false;
    out = v;
    return true;
}

}  // namespace
}  // namespace mandibax::cli

namespace mandibax::cli {
namespace {

int run_command_line(int argc, char** argv);

// A run whose output was lost is no success: a full disk or a closed pipe
// behind standard output ends it with status 1.
int with_output_checked(int status) {
    // errno is cleared first, so that a failure that leaves errno unset is reported as EIO instead
    // of some earlier error.
    errno = 0;
    std::cout.flush();
    // Both the C++ stream and C stdio are flushed, because either one may still hold buffered
    // output.
    if (std::cout.good() && std::fflush(stdout) == 0) return status;
    int error = errno != 0 ? errno : EIO;
    std::cerr << "mandibax-cli: cannot write to standard output: " << error_text(error) << "\n";
    return kFailed;
}

}  // namespace
}  // namespace mandibax::cli

namespace {

// Whatever a hostile program or file makes the run ask for, running out of
// memory ends the command with a message, never with an abort: also where no
// exception may pass (a destructor, a noexcept function), and already while
// the tables of the commands are built, before main.
[[gnu::constructor(101)]] void handle_running_out_of_memory() {
    // The handler runs at the point where allocation fails. It therefore writes its message with
    // the raw write call and leaves with _Exit, which allocates nothing and runs no destructors or
    // atexit handlers.
    std::set_new_handler([] {
        static const char text[] = "mandibax-cli: out of memory\n";
        (void)!::write(2, text, sizeof text - 1);
        std::_Exit(mandibax::cli::kFailed);
    });
}

}  // namespace

int main(int argc, char** argv) {
    using namespace mandibax::cli;
    try {
        return with_output_checked(run_command_line(argc, argv));
    } catch (const std::bad_alloc&) {
        std::cerr << "mandibax-cli: out of memory\n";
    } catch (const std::length_error&) {
        std::cerr << "mandibax-cli: out of memory\n";
    }
    return kFailed;
}

namespace mandibax::cli {
namespace {

// Options may stand before or after the command word. Every argument that is not a known option
// goes into rest: the first one names the command and the others become its arguments. An argument
// spelled like a global option is therefore always taken as one, even after the command.
int run_command_line(int argc, char** argv) {
    Options options;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument and moves i past it. At the end of the list it returns nothing,
        // and the caller reports the missing value.
        auto value = [&](const char* name) -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            (void)name;
            return std::string(argv[++i]);
        };
        if (a == "--help" || a == "-h") {
            print_help();
            return kOk;
        } else if (a == "--folder") {
            auto v = value("--folder");
            if (!v) return usage_error("--folder needs a directory");
            options.folder = *v;
        } else if (a == "--seed") {
            auto v = value("--seed");
            uint64_t seed = 0;
            if (!v || !parse_seed(*v, seed)) return usage_error("--seed needs a whole number");
            options.seed = seed;
        } else if (a == "--debug-watch") {
            auto v = value("--debug-watch");
            if (!v) return usage_error("--debug-watch needs a file name");
            options.debugWatchFile = *v;
        } else if (a == "--stats") {
            options.stats = true;
        } else if (a == "--click-limit") {
            auto v = value("--click-limit");
            uint64_t limit = 0;
            // The digit parser is shared with --seed, and the result is then bounded to 0..32767,
            // so "40000" and "-1" are both refused.
            if (!v || !parse_seed(*v, limit) || limit > 32767)
                return usage_error("--click-limit needs a whole number from 0 to 32767");
            options.clickLimit = static_cast<int>(limit);
        } else if (a == "--json") {
            options.json = true;
        } else {
            rest.push_back(a);
        }
    }
    if (rest.empty()) return usage_error("no command given");
    // An exact name match wins. Only when no name matches is the whole rest, command word
    // included, handed to the command registered as "/".
    for (const Command& c : commands()) {
        if (c.name == rest.front()) {
            options.args.assign(rest.begin() + 1, rest.end());
            return c.run(options);
        }
    }
    // Command-line switches of the desktop program ("/S:" and friends).
    for (const Command& c : commands()) {
        if (c.name == "/") {
            options.args = rest;
            return c.run(options);
        }
    }
    // Reached when no name matched and no "/" command is registered.
    return usage_error("unknown command or option '" + rest.front() + "'");
}

}  // namespace
}  // namespace mandibax::cli
