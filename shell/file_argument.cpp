/*
 * Separates a file name from the game's own switches on the command line and classifies the file
 * by its extension. take_file_argument relies on is_command_line_switch to find where switch
 * arguments begin.
 */
#include "shell/file_argument.h"

#include <filesystem>

#include "base/text_format.h"

namespace mandibax {

bool is_command_line_switch(const std::string& arg) {
    if (arg.size() < 2 || arg[0] != '/') return false;
    if (arg[1] == '?') return true;
    char letter = lower_char(arg[1]);
    return arg.size() >= 3 && arg[2] == ':' &&
           (letter == 'e' || letter == 's' || letter == 'b' || letter == 'm');
}

FileArgument take_file_argument(std::vector<std::string>& args, const std::string& workingFolder) {
    FileArgument file;
    std::vector<std::string> rest;
    bool afterSwitch = false;
    for (const std::string& a : args) {
        // Once a switch is seen, every later argument stays in args, so in "/E: x.ai" the x.ai is
        // left to the switch.
        afterSwitch = afterSwitch || is_command_line_switch(a);
        if (afterSwitch || a.empty() || a[0] == '-') {
            rest.push_back(a);
            continue;
        }
        // A second file name stops the scan at once with an error, and args is then left
        // unchanged.
        if (!file.path.empty()) {
            file.error = "give one file to open, not '" + file.path + "' and '" + a + "'";
            return file;
        }
        std::filesystem::path path(a);
        if (path.is_relative()) path = std::filesystem::path(workingFolder) / path;
        // lexically_normal drops "." and ".." parts without touching the disk, so "/w/../a.ai"
        // becomes "/a.ai".
        file.path = path.lexically_normal().string();
        std::string extension = lower_case(path.extension().string());
        if (extension == ".ai") file.kind = FileArgument::Kind::Program;
        else if (extension == ".rec") file.kind = FileArgument::Kind::Recording;
        else file.error = "cannot open '" + a + "': not a program file (.ai) or a recording (.rec)";
    }
    args = rest;
    return file;
}

}  // namespace mandibax
