/*
 * Finds the folders holding the game's supplied content from the running executable's folder. A
 * content list beside the executable names the folders, one a line; without one, the installed
 * content folder relative to the executable is used. locate_supplied_content joins both steps and,
 * when no folder is found, explains which source failed.
 */
#include "base/supplied_content.h"

#include <filesystem>
#include <fstream>
#include <system_error>

// The installed content relative to the installed programs, from the install
// layout of the build (normally "../share/mandibax").
#ifndef MANDIBAX_INSTALLED_CONTENT
#define MANDIBAX_INSTALLED_CONTENT "../share/mandibax"
#endif

namespace fs = std::filesystem;

namespace mandibax {

std::string running_program_folder() {
    std::error_code ec;
    // /proc/self/exe is the Linux link to the running executable; when it cannot be read the
    // folder is empty and no content is found.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

std::vector<std::string> supplied_content_folders(const std::string& programFolder) {
    std::vector<std::string> folders;
    if (programFolder.empty()) return folders;
    std::error_code ec;
    std::ifstream list(fs::path(programFolder) / kBuildContentList);
    // Once the list opens its answer stands, even when no line names an existing folder; the
    // installed folder is then not tried. A relative line is resolved against the working
    // directory.
    if (list) {
        for (std::string line; std::getline(list, line);)
            if (!line.empty() && fs::is_directory(line, ec)) folders.push_back(line);
        return folders;
    }
    fs::path installed = fs::path(programFolder) / MANDIBAX_INSTALLED_CONTENT;
    // lexically_normal folds "bin/../share/mandibax" to a path without "..".
    if (fs::is_directory(installed, ec)) folders.push_back(installed.lexically_normal().string());
    return folders;
}

std::vector<std::string> locate_supplied_content(std::string& error) {
    std::string program = running_program_folder();
    std::vector<std::string> folders = supplied_content_folders(program);
    if (!folders.empty()) return folders;
    std::error_code ec;
    fs::path list = fs::path(program) / kBuildContentList;
    // The message names the list when it exists, otherwise the installed folder that was expected.
    error = fs::exists(list, ec)
                ? "Cannot find the game's supplied files: none of the folders listed in " +
                      list.string() + " is there."
                : "Cannot find the game's supplied files: " +
                      (fs::path(program) / MANDIBAX_INSTALLED_CONTENT).lexically_normal().string() +
                      " is missing.";
    return folders;
}

}  // namespace mandibax
