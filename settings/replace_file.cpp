/*
 * Writes files through a temporary sibling and reads text files as lines. replace_file writes to
 * the path plus ".new", flushes with fsync and closes the file. Only then does it rename the file
 * over the target, and it removes the temporary on any failure. read_text_lines reads with getline
 * and strips a trailing CR.
 */
#include "settings/replace_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace mandibax {
namespace {

// The message always ends by saying the previous file is unchanged; that holds because the target
// is only ever touched by the final rename.
std::string failure(const std::string& path, int error) {
    return "Could not write " + path + ": " + std::strerror(error) +
           ". The previous file was left unchanged.";
}

// Writes all of `bytes` to `fd`; false with errno set on failure.
bool write_all(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // write may accept fewer bytes than asked, so the loop resumes from `done`; a call
        // interrupted by a signal (EINTR) is retried rather than failing.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string replace_file(const std::string& path, const std::string& bytes) {
    std::string temp = path + ".new";
    // O_TRUNC discards any ".new" left from an earlier failed attempt; the 0644 mode is still
    // reduced by the process umask.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failure(path, errno);
    bool ok = write_all(fd, bytes) && ::fsync(fd) == 0;
    // errno is captured before close can overwrite it, so the first failure's reason is the one
    // reported.
    int error = errno;
    // A close failure only counts when everything before it succeeded; otherwise the earlier error
    // is kept.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    // The rename comes after fsync and replaces the target in one step, so the path holds either
    // the old bytes or the complete new ones.
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return failure(path, error);
    }
    return {};
}

bool read_text_lines(const std::string& path, std::vector<std::string>& lines,
                     std::string* reason) {
    lines.clear();
    // errno is cleared so a value left by an earlier call is not reported as this read's reason.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (in && std::getline(in, line)) {
        // Removes the CR of a CR LF ending; lines ended by LF alone are kept as they are.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    // Reaching end of file sets only eof and fail, so bad() is the read-error test. A path naming
    // a directory may open and then fail its reads with EISDIR, and that is treated as failure.
    if (in.is_open() && !in.bad() && errno != EISDIR) return true;
    // With errno still 0 no system call reported a cause, so a generic text is given.
    if (reason) *reason = errno != 0 ? std::strerror(errno) : "read error";
    // On failure the output is emptied, so callers never get a partial set of lines.
    lines.clear();
    return false;
}

}  // namespace mandibax
