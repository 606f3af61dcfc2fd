#include "base/game_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/file_io.h"
#include "base/text_format.h"

namespace fs = std::filesystem;

namespace mandibax {

std::string default_game_folder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (fs::path(xdg) / "mandibax").string();
    const char* home = std::getenv("HOME");
    return (fs::path(home && *home ? home : ".") / ".local" / "share" / "mandibax").string();
}

namespace {

// Why `folder` is not a folder after an attempt to create it.
std::string not_created_reason(const std::string& folder, const std::error_code& created) {
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) {
        if (errno == ENOENT && created) return created.message();
        return error_text(errno);
    }
    if (S_ISLNK(info.st_mode)) return "it is a symbolic link to nothing";
    return error_text(ENOTDIR);
}

// Whether `relative` can be copied to below `folder` without leaving it: every
// folder on the way is missing or a real folder, never a symbolic link, and
// the name itself is free (a player's entry of any kind stays as it is).
bool free_inside(const fs::path& folder, const fs::path& relative) {
    std::error_code ec;
    fs::path at = folder;
    for (const fs::path& part : relative) {
        at /= part;
        fs::file_status s = fs::symlink_status(at, ec);
        if (!fs::exists(s)) return true;
        if (at == folder / relative || !fs::is_directory(s)) return false;
    }
    return false;
}

// Copies `source` to `target` by way of a temporary file, linked into place
// only if the name is still free: a kill never leaves half a file, and a file
// the player made meanwhile stays.
std::error_code copy_supplied_file(const fs::path& source, const fs::path& target) {
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) return ec;
    int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return {errno, std::generic_category()};
    std::string temp;
    int out = create_temporary_beside(target.string(), temp);
    if (out < 0) {
        int error = errno;
        ::close(in);
        return {error, std::generic_category()};
    }
    // On the heap, as in read_whole_file: a refused allocation is a message,
    // a refused stack page a crash.
    std::string buffer(65536, '\0');
    int error = 0;
    for (;;) {
        ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n < 0) error = errno;
            break;
        }
        for (ssize_t done = 0; done < n && error == 0;) {
            ssize_t w = ::write(out, buffer.data() + done, static_cast<size_t>(n - done));
            if (w < 0 && errno != EINTR) error = errno;
            if (w > 0) done += w;
        }
        if (error != 0) break;
    }
    ::fchmod(out, 0644);
    if (error == 0 && ::link(temp.c_str(), target.c_str()) != 0 && errno != EEXIST) error = errno;
    ::unlink(temp.c_str());
    ::close(out);
    ::close(in);
    return {error, std::generic_category()};
}

}  // namespace

std::string prepare_game_folder(const std::string& folder,
                              const std::vector<std::string>& contentFolders) {
    std::error_code ec, created;
    fs::create_directories(folder, created);
    if (!fs::is_directory(folder, ec))
        return "Cannot create the game folder " + folder + ": " + not_created_reason(folder, created);
    sweep_stale_temporaries(folder);
    for (const std::string& content : contentFolders) {
        if (!fs::is_directory(content, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(content, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            // A build may be writing the content meanwhile: its temporaries
            // are no content, and a file gone since it was listed is skipped.
            if (!it->is_regular_file(ec) || is_temporary_name(it->path().filename().string())) continue;
            fs::path relative = fs::relative(it->path(), content, ec);
            if (ec || !free_inside(folder, relative)) continue;
            fs::path target = fs::path(folder) / relative;
            std::error_code copy = copy_supplied_file(it->path(), target);
            if (copy && copy != std::errc::no_such_file_or_directory)
                return "Cannot copy " + it->path().string() + " to " + target.string() + ": " + copy.message();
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
