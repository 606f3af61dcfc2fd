// The command-line switches of the game: /E:, /S:, /B:, /M: and /?.
#pragma once

#include <string>
#include <vector>

namespace mandibax {

struct CommandLine {
    bool help = false;          // "/?" anywhere
    std::string openeditfile;   // /E:
    std::string scenariofile;   // /S:
    std::string battlerecord;   // /B:
    std::string movierecord;    // /M:
};

// The arguments are joined with blanks; a switch's file name runs to the
// next switch (trimmed), and may be quoted. Switch letters match in any case.
CommandLine parse_command_line(const std::vector<std::string>& args);

// The lines of the "/?" help box.
extern const char* const kCommandLineHelp[8];

}  // namespace mandibax
