#include "base/game_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/text_format.h"

namespace fs = std::filesystem;

namespace mandibax {

std::string default_game_folder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (fs::path(xdg) / "mandibax").string();
    const char* home = std::getenv("HOME");
    return (fs::path(home && *home ? home : ".") / ".local" / "share" / "mandibax").string();
}

std::string prepare_game_folder(const std::string& folder,
                              const std::vector<std::string>& contentFolders) {
    std::error_code ec, created;
    fs::create_directories(folder, created);
    if (!fs::is_directory(folder, ec))
        return "Cannot create the game folder " + folder + ": " + (created ? created : ec).message();
    for (const std::string& content : contentFolders) {
        if (!fs::is_directory(content, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(content, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            fs::path target = fs::path(folder) / fs::relative(it->path(), content, ec);
            if (fs::exists(target, ec)) continue;
            fs::create_directories(target.parent_path(), ec);
            fs::copy_file(it->path(), target, ec);
            if (ec) return "Cannot copy " + it->path().string() + " to " + target.string() + ": " +
                           ec.message();
        }
    }
    return {};
}

std::string enter_game_folder(std::string& folder, const std::vector<std::string>& contentFolders) {
    std::string error = prepare_game_folder(folder, contentFolders);
    if (!error.empty()) return error;
    std::error_code ec;
    fs::current_path(folder, ec);
    if (ec) return "Cannot enter the game folder " + folder + ": " + ec.message();
    folder = fs::current_path(ec).string();
    return {};
}

std::string find_in_folder(const std::string& folder, const std::string& name) {
    std::string relative = name;
    for (char& c : relative)
        if (c == '\\') c = '/';
    fs::path wanted(relative);
    fs::path base = wanted.is_absolute() ? fs::path("/") : fs::path(folder.empty() ? "." : folder);
    std::error_code ec;
    fs::path current = base;
    for (const fs::path& part : wanted.relative_path()) {
        fs::path exact = current / part;
        if (fs::exists(exact, ec)) {
            current = exact;
            continue;
        }
        std::string lowered = lower_case(part.string());
        bool found = false;
        for (auto it = fs::directory_iterator(current, ec); !ec && it != fs::directory_iterator();
             it.increment(ec)) {
            if (lower_case(it->path().filename().string()) == lowered) {
                current = it->path();
                found = true;
                break;
            }
        }
        if (!found) return (base / wanted.relative_path()).string();
    }
    return current.string();
}

}  // namespace mandibax
