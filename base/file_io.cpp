/*
 * Reads whole files within a size bound and writes player files so that a failure leaves the old
 * content in place. target_kind sorts each path first. Regular or missing targets are written to a
 * locked temporary in the same folder, synced and renamed over the target. Devices and FIFOs are
 * written directly, and appends that fail are truncated back. sweep_stale_temporaries relies on
 * that lock: it deletes only temporaries that no live writer still holds. Every failure reaches
 * the caller as one sentence from write_failure_text.
 */
#include "base/file_io.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace mandibax {
namespace {

namespace fs = std::filesystem;

// ".mandibax-" + six letters or digits + ".tmp".
constexpr std::string_view kTempPrefix = ".mandibax-";
constexpr std::string_view kTempSuffix = ".tmp";
// Six characters from the 62-letter alphabet give 62^6, about 5.7e10, names per folder; every
// temporary name is exactly 20 characters long.
constexpr size_t kTempRandomChars = 6;
constexpr std::string_view kTempAlphabet =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Writes all of `bytes` to `fd`; false with errno set on failure.
bool write_all(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take only part of the bytes, so the loop resumes at `done`; a call interrupted
        // by a signal is simply retried.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// "a/b.txt" gives "a", "b.txt" gives "." and "/b.txt" gives "/".
std::string folder_of(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string too_large_reason(unsigned long long size, size_t maxBytes) {
    return "it is too large (" + std::to_string(size) + " bytes; at most " + std::to_string(maxBytes) + ")";
}

// Opens a device or FIFO for writing without waiting for a reader.
int open_direct(const std::string& path) {
    // With O_NONBLOCK, opening a FIFO that has no reader fails at once with ENXIO instead of
    // waiting.
    int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    int flags = ::fcntl(fd, F_GETFL);
    // Non-blocking mode is cleared again, so the writes themselves wait for a slow reader rather
    // than failing part way.
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

}  // namespace

const char* error_text(int errnum) {
    // strerrordesc_np gives null for a number it does not know, hence the fallback text.
    const char* text = ::strerrordesc_np(errnum);
    return text != nullptr ? text : "Unknown error";
}

namespace {

std::string direct_open_reason(int error) {
    // A FIFO nobody reads would block the game for good.
    if (error == ENXIO) return "no program is reading it";
    return error_text(error);
}

bool write_direct(const std::string& path, std::string_view bytes, std::string& error) {
    int fd = open_direct(path);
    if (fd < 0) {
        error = write_failure_text(path, direct_open_reason(errno));
        return false;
    }
    bool ok = write_all(fd, bytes);
    // errno is saved before close, which could overwrite it.
    int failure = errno;
    ::close(fd);
    if (!ok) error = write_failure_text(path, error_text(failure));
    return ok;
}

}  // namespace

std::string write_failure_text(const std::string& path, const std::string& reason) {
    return "Could not write " + path + ": " + reason + ". The previous file was left unchanged.";
}

std::optional<std::string> read_whole_file(const std::string& path, std::string* reason, size_t maxBytes) {
    // Non-blocking, so a FIFO nobody writes to is refused rather than waited on.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (reason) *reason = error_text(errno);
        return std::nullopt;
    }
    // Every refusal after the open goes through here, so the descriptor is closed on each early
    // return.
    auto refuse = [&](const std::string& why) -> std::optional<std::string> {
        ::close(fd);
        if (reason) *reason = why;
        return std::nullopt;
    };
    struct stat info {};
    // Type and size come from the open descriptor, so they describe the very file that will be
    // read.
    if (::fstat(fd, &info) != 0) return refuse(error_text(errno));
    if (S_ISDIR(info.st_mode)) return refuse(error_text(EISDIR));
    if (!S_ISREG(info.st_mode)) return refuse("it is not a regular file");
    if (static_cast<unsigned long long>(info.st_size) > maxBytes)
        return refuse(too_large_reason(static_cast<unsigned long long>(info.st_size), maxBytes));
    std::string bytes;
    // The reserve uses the size stat reported; the loop below still guards against growth past the
    // bound.
    bytes.reserve(static_cast<size_t>(info.st_size));
    // On the heap: under a memory limit a refused allocation ends the run
    // with a message, where a stack grown by this much would crash it.
    std::string buffer(65536, '\0');
    for (;;) {
        ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return refuse(error_text(errno));
        }
        // The file may grow while it is read.
        if (bytes.size() + static_cast<size_t>(n) > maxBytes)
            return refuse(too_large_reason(bytes.size() + static_cast<size_t>(n), maxBytes));
        // Only the `n` bytes just read are appended from the fixed 64 KiB buffer.
        bytes.append(buffer, 0, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

WriteTarget target_kind(std::string& path, std::string& reason) {
    struct stat info {};
    // lstat looks at the link itself, so a symbolic link is noticed here and not silently
    // followed.
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return WriteTarget::Missing;
        reason = error_text(errno);
        return WriteTarget::Refused;
    }
    if (S_ISLNK(info.st_mode)) {
        char real[PATH_MAX];
        // stat failing with ENOENT means the link points at nothing; realpath gives the final file
        // so the rename replaces that file and leaves the link in place.
        if (::stat(path.c_str(), &info) != 0 || ::realpath(path.c_str(), real) == nullptr) {
            reason = errno == ENOENT ? "it is a symbolic link to nothing" : error_text(errno);
            return WriteTarget::Refused;
        }
        path = real;
    }
    if (S_ISREG(info.st_mode)) return WriteTarget::Regular;
    // Only character devices and FIFOs are written directly; block devices, sockets and folders
    // are refused.
    if (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode)) return WriteTarget::Direct;
    reason = S_ISDIR(info.st_mode) ? error_text(EISDIR) : "it is not a regular file";
    return WriteTarget::Refused;
}

int create_temporary_beside(const std::string& target, std::string& tempPath) {
    const std::string folder = folder_of(target);
    // At most 100 names are tried; only a name already taken (EEXIST) leads to another try.
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[kTempRandomChars];
        if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
            // No random source: the process id and attempt still make names unlikely to meet.
            for (size_t i = 0; i < kTempRandomChars; ++i)
                random[i] = static_cast<unsigned char>((::getpid() >> (i * 5)) + attempt * 7 + i);
        }
        std::string name(kTempPrefix);
        // Each random byte is reduced modulo 62: a byte of 200 gives index 14, the letter 'o'.
        for (unsigned char r : random) name += kTempAlphabet[r % kTempAlphabet.size()];
        name += kTempSuffix;
        tempPath = folder == "/" ? "/" + name : folder + "/" + name;
        // O_EXCL fails when anything, a link included, already has the name, so an existing file
        // is never opened; the mode is 0666 less the umask.
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX | LOCK_NB);
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    // All 100 names were taken: the caller sees EEXIST.
    errno = EEXIST;
    return -1;
}

bool is_temporary_name(std::string_view name) {
    // The length test alone rejects any name not exactly 20 characters before the parts are
    // compared.
    if (name.size() != kTempPrefix.size() + kTempRandomChars + kTempSuffix.size()) return false;
    if (name.substr(0, kTempPrefix.size()) != kTempPrefix) return false;
    if (name.substr(name.size() - kTempSuffix.size()) != kTempSuffix) return false;
    for (char c : name.substr(kTempPrefix.size(), kTempRandomChars))
        if (kTempAlphabet.find(c) == std::string_view::npos) return false;
    return true;
}

void sweep_stale_temporaries(const std::string& folder) {
    std::error_code ec;
    // Folders that cannot be read are skipped; any other error ends the walk, as does reaching its
    // end.
    for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!is_temporary_name(it->path().filename().string())) continue;
        // Links and non-regular entries are left alone even when their names match.
        if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        const std::string path = it->path().string();
        int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        // A writer holds its temporary locked until it is renamed: only an
        // unlocked one is left over, and only if the name still means it.
        struct stat held {}, named {};
        // The lock succeeds only when no writer still holds the file. Comparing inode and device
        // makes sure the name still refers to the opened file and not to another file renamed
        // there since.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 &&
            ::lstat(path.c_str(), &named) == 0 && held.st_ino == named.st_ino && held.st_dev == named.st_dev)
            ::unlink(path.c_str());
        ::close(fd);
    }
}

bool write_file_atomically(const std::string& path, std::string_view bytes, std::string& error) {
    std::string real = path, reason;
    WriteTarget kind = target_kind(real, reason);
    if (kind == WriteTarget::Refused) {
        error = write_failure_text(path, reason);
        return false;
    }
    // Direct targets are written by their given path; `real` is only resolved for links.
    if (kind == WriteTarget::Direct) return write_direct(path, bytes, error);
    struct stat old {};
    // A temporary starts with 0666 less the umask, so the mode of an existing file is taken here
    // and copied onto the temporary below.
    bool keepMode = kind == WriteTarget::Regular && ::stat(real.c_str(), &old) == 0;

    // Same folder as the target, so the rename never crosses file systems.
    std::string temp;
    int fd = create_temporary_beside(real, temp);
    if (fd < 0) {
        error = write_failure_text(path, error_text(errno));
        return false;
    }
    // The permission bits (07777, setuid and sticky included) are copied and the data is synced
    // before the rename, so the new name never points at unsynced content.
    bool ok = write_all(fd, bytes) && (!keepMode || ::fchmod(fd, old.st_mode & 07777) == 0) &&
              ::fsync(fd) == 0;
    int failure = errno;
    // rename replaces the target in one step: readers see either the old file or the new one.
    if (ok && std::rename(temp.c_str(), real.c_str()) != 0) {
        ok = false;
        failure = errno;
    }
    // On any failure the temporary is removed and the target keeps its old content.
    if (!ok) ::unlink(temp.c_str());
    ::close(fd);  // after the rename: the lock keeps the sweep away until then
    if (!ok) error = write_failure_text(path, error_text(failure));
    return ok;
}

bool append_file_atomically(const std::string& path, std::string_view bytes, std::string& error) {
    std::string real = path, reason;
    switch (target_kind(real, reason)) {
        // A missing file is made as a whole new file, temporary and rename included.
        case WriteTarget::Missing: return write_file_atomically(path, bytes, error);
        case WriteTarget::Direct: return write_direct(path, bytes, error);
        case WriteTarget::Refused: error = write_failure_text(path, reason); return false;
        case WriteTarget::Regular: break;
    }
    int fd = ::open(real.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = write_failure_text(path, error_text(errno));
        return false;
    }
    struct stat before {};
    // The size before writing is the point a failed append is cut back to; if it cannot be
    // measured, nothing is written at all.
    const bool measured = ::fstat(fd, &before) == 0;
    bool ok = measured && write_all(fd, bytes) && ::fsync(fd) == 0;
    int failure = errno;
    if (!ok && measured) {
        // Half an append would read as a damaged file: cut it off again.
        if (::ftruncate(fd, before.st_size) != 0) failure = errno;
    }
    ::close(fd);
    if (!ok) error = write_failure_text(path, error_text(failure));
    return ok;
}

// Example: "a\r\nb\rc\n" gives "a", "b", "c"; "a\n\nb" gives "a", "", "b"; an empty text gives no
// lines, and a final break adds no empty line.
std::vector<std::string> split_lines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        // Only CR followed by LF counts as one break; LF followed by CR counts as two.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

}  // namespace mandibax
