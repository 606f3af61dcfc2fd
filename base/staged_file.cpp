/*
 * Writes a file either straight into a device or FIFO, or into a temporary beside the target that
 * replaces the target only at commit. begin sorts the target with target_kind into refused, direct
 * or staged. A staged write first opens the target, creating it empty if missing, and holds an
 * exclusive lock on it, then opens the temporary. Calls go begin, any number of appends, then
 * commit or abandon; the destructor abandons whatever is still open.
 */
#include "base/staged_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/file_io.h"

namespace mandibax {
namespace {

// Opens the target to hold its lock, creating it empty when it is missing;
// `created` tells which.
int open_lock(const std::string& path, bool& created) {
    // The name may appear or vanish between the plain open and the exclusive create, so the pair
    // is retried; after three lost races the answer is -1, with errno from the last create.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // O_NONBLOCK keeps a read-only open of a FIFO from waiting for a writer; O_NOFOLLOW
        // refuses a symbolic link at the name.
        int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0 || errno != ENOENT) {
            created = false;
            return fd;
        }
        // O_EXCL fails if someone made the file since the open above, so `created` is true only
        // when this call made it.
        fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            created = fd >= 0;
            return fd;
        }
    }
    return -1;
}

// Compares device and inode of the held descriptor with what the name points at now; lstat keeps a
// symbolic link put at the name from matching.
bool same_file(int fd, const std::string& path) {
    struct stat held {}, named {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
           held.st_dev == named.st_dev;
}

}  // namespace

std::unique_ptr<StagedFile> StagedFile::begin(const std::string& path, uint64_t maxBytes, std::string& error) {
    std::unique_ptr<StagedFile> f(new StagedFile);
    f->path_ = path;
    f->real_ = path;
    f->maxBytes_ = maxBytes;
    std::string reason;
    WriteTarget kind = target_kind(f->real_, reason);
    if (kind == WriteTarget::Refused) {
        error = write_failure_text(path, reason);
        return nullptr;
    }
    if (kind == WriteTarget::Direct) {
        f->fd_ = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (f->fd_ < 0) {
            error = write_failure_text(path, errno == ENXIO ? "no program is reading it" : error_text(errno));
            return nullptr;
        }
        // O_NONBLOCK was needed only to open without waiting; cleared, later writes block instead
        // of failing with EAGAIN.
        int flags = ::fcntl(f->fd_, F_GETFL);
        if (flags >= 0) ::fcntl(f->fd_, F_SETFL, flags & ~O_NONBLOCK);
        return f;
    }
    f->lockFd_ = open_lock(f->real_, f->createdTarget_);
    if (f->lockFd_ < 0) {
        error = write_failure_text(path, error_text(errno));
        return nullptr;
    }
    // LOCK_NB makes a lock held by another writer a refusal at once rather than a wait.
    if (::flock(f->lockFd_, LOCK_EX | LOCK_NB) != 0) {
        int e = errno;
        f->createdTarget_ = false;  // the other writer's now
        error = write_failure_text(path, e == EWOULDBLOCK ? "another battle is writing it" : error_text(e));
        return nullptr;
    }
    f->fd_ = create_temporary_beside(f->real_, f->temp_);
    if (f->fd_ < 0) {
        error = write_failure_text(path, error_text(errno));
        return nullptr;  // the destructor removes a target made only for the lock
    }
    struct stat old {};
    // The replacement keeps the old file's permission bits; a target made only for the lock leaves
    // the temporary's mode as created.
    if (!f->createdTarget_ && ::fstat(f->lockFd_, &old) == 0) ::fchmod(f->fd_, old.st_mode & 07777);
    return f;
}

bool StagedFile::append(std::string_view bytes, std::string& error) {
    if (fd_ < 0) {
        error = write_failure_text(path_, "it is closed");
        return false;
    }
    // Checked before any byte goes out: with size_ 100 and maxBytes_ 120, a 30-byte piece gives
    // 130 > 120 and is refused with size_ still 100.
    if (tooLarge(bytes.size())) {
        error = write_failure_text(path_, "it would pass " + std::to_string(maxBytes_) + " bytes");
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // size_ counts only whole pieces, so truncating to it drops the partial one; a direct
            // target has no temporary and is not truncated.
            int e = errno;
            // A part of the piece would read as a damaged file.
            if (!temp_.empty() && ::ftruncate(fd_, static_cast<off_t>(size_)) != 0) e = errno;
            error = write_failure_text(path_, error_text(e));
            return false;
        }
        done += static_cast<size_t>(n);
    }
    size_ += bytes.size();
    return true;
}

bool StagedFile::commit(std::string& error) {
    if (fd_ < 0) {
        error = write_failure_text(path_, "it is closed");
        return false;
    }
    // A direct target has nothing to rename and no lock descriptor, so closing it completes the
    // write.
    if (temp_.empty()) {
        ::close(fd_);
        fd_ = -1;
        return true;
    }
    // fsync comes first so the renamed name holds flushed data; if either call fails, abandon
    // removes the temporary and the old file stays.
    if (::fsync(fd_) != 0 || std::rename(temp_.c_str(), real_.c_str()) != 0) {
        error = write_failure_text(path_, error_text(errno));
        abandon();
        return false;
    }
    // Cleared so that neither release nor the destructor later deletes the file just put in place.
    temp_.clear();
    createdTarget_ = false;
    release();
    return true;
}

void StagedFile::abandon() {
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
    // The empty file made only to hold the lock goes again.
    if (createdTarget_ && lockFd_ >= 0 && same_file(lockFd_, real_)) {
        struct stat s {};
        if (::fstat(lockFd_, &s) == 0 && s.st_size == 0) ::unlink(real_.c_str());
    }
    createdTarget_ = false;
    release();
}

void StagedFile::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
}

StagedFile::~StagedFile() {
    // After commit or abandon both descriptors are -1, so nothing is undone twice.
    if (fd_ >= 0 || lockFd_ >= 0) abandon();
}

}  // namespace mandibax
