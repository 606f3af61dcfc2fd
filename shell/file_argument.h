// A file named on the desktop program's command line the way a desktop entry
// passes it ("mandibax FILE"): a program file opens in the editor, a battle
// recording in the replay viewer.
#pragma once

#include <string>
#include <vector>

namespace mandibax {

struct FileArgument {
    enum class Kind { None, Program, Recording };
    Kind kind = Kind::None;
    std::string path;    // absolute
    std::string error;   // a usage error, empty when none
};

// True for the game's own switches ("/S:x", "/?", ...), which an absolute
// path such as "/home/x.ai" never looks like.
bool is_command_line_switch(const std::string& arg);

// Takes the file out of `args`: an argument before the first switch that is
// neither a switch nor an option ("-..."); what follows a switch belongs to
// that switch's file name. A relative name is taken from `workingFolder`, the
// folder the program was started in. ".ai" (any case) is a program file,
// ".rec" a recording; another file, or more than one, is a usage error.
FileArgument take_file_argument(std::vector<std::string>& args, const std::string& workingFolder);

}  // namespace mandibax
