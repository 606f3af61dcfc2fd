// A file written in pieces over a long time (a battle recording) that takes
// the place of the old one only once it is complete. While it is written its
// target is locked, so a second writer of the same file is refused.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace mandibax {

class StagedFile {
public:
    // Starts writing `path`. Nothing when the file is being written by
    // another writer or cannot be written; `error` then names the file and
    // the reason. A device or FIFO is written directly, and a file larger
    // than `maxBytes` is never made.
    static std::unique_ptr<StagedFile> begin(const std::string& path, uint64_t maxBytes, std::string& error);

    // Adds `bytes`; false (with `error` set) when they cannot be written or
    // would pass the size bound. A refused append adds nothing.
    bool append(std::string_view bytes, std::string& error);

    // Puts the new file in the old one's place. False (with `error`) when
    // that fails; the old file then stays.
    bool commit(std::string& error);

    // Drops what was written; the old file stays. Also what the destructor
    // does when neither was called.
    void abandon();

    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    uint64_t size() const { return size_; }
    const std::string& path() const { return path_; }
    bool tooLarge(size_t more) const { return size_ + more > maxBytes_; }

private:
    StagedFile() = default;
    void release();

    std::string path_;        // as the caller named it, for messages
    std::string real_;        // where the file goes
    std::string temp_;        // empty when written directly
    int fd_ = -1;
    int lockFd_ = -1;         // the target, locked while we write
    bool createdTarget_ = false;
    uint64_t size_ = 0;
    uint64_t maxBytes_ = 0;
};

}  // namespace mandibax
