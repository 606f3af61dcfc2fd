/*
 * Reads a whole file and tells the player through the front end only when the file is there but
 * could not be read.
 */
#include "base/told_read.h"

#include <sys/stat.h>

#include <cerrno>

#include "base/file_io.h"

namespace mandibax {

std::optional<std::string> read_file_or_tell(FrontEnd& fe, const std::string& path, size_t maxBytes) {
    std::string reason;
    std::optional<std::string> bytes = read_whole_file(path, &reason, maxBytes);
    struct stat info {};
    // lstat reporting ENOENT is the only case kept silent; a dangling link or any other lstat
    // failure is reported.
    if (!bytes && !(::lstat(path.c_str(), &info) != 0 && errno == ENOENT))
        fe.messageBox("Could not read " + path + ": " + reason + ". It was left unused.");
    return bytes;
}

}  // namespace mandibax
