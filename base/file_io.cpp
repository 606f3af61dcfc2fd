#include "base/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace mandibax {
namespace {

std::string write_failure(const std::string& path, int error) {
    return "Could not write " + path + ": " + std::strerror(error) +
           ". The previous file was left unchanged.";
}

// Writes all of `bytes` to `fd`; false with errno set on failure.
bool write_all(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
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

std::optional<std::string> read_whole_file(const std::string& path, std::string* reason) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    int error = errno;
    struct stat info {};
    if (fd >= 0 && ::fstat(fd, &info) == 0 && !S_ISREG(info.st_mode)) error = EISDIR;
    std::string bytes;
    bool ok = fd >= 0 && S_ISREG(info.st_mode);
    char buffer[65536];
    while (ok) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            ok = false;
            break;
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
    if (fd >= 0) ::close(fd);
    if (ok) return bytes;
    if (reason) *reason = std::strerror(error);
    return std::nullopt;
}

bool write_file_atomically(const std::string& path, std::string_view bytes, std::string& error) {
    // Same folder as the target, so the rename never crosses file systems.
    std::string temp = path + ".tmp" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = write_failure(path, errno);
        return false;
    }
    bool ok = write_all(fd, bytes) && ::fsync(fd) == 0;
    int failure = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        error = write_failure(path, failure);
    }
    return ok;
}

bool append_file_atomically(const std::string& path, std::string_view bytes, std::string& error) {
    std::string reason;
    std::optional<std::string> old = read_whole_file(path, &reason);
    if (!old) {
        if (::access(path.c_str(), F_OK) == 0) {
            // There is a file we cannot read: rewriting it would lose it.
            error = "Could not read " + path + ": " + reason + ". The file was left unchanged.";
            return false;
        }
        old.emplace();
    }
    old->append(bytes);
    return write_file_atomically(path, *old, error);
}

std::vector<std::string> split_lines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        size_t end = nl == std::string_view::npos ? text.size() : nl;
        size_t cut = (end > start && text[end - 1] == '\r') ? end - 1 : end;
        lines.emplace_back(text.substr(start, cut - start));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace mandibax
