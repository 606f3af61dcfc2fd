/*
 * Replaces a file's contents through a temporary file beside it, which is renamed over the target.
 * Appends by reading the old bytes, adding the new ones and replacing the whole file. On any
 * failure the temporary file is removed, and the reason goes to the optional pointer as a strerror
 * text or as "cannot be read".
 */
#include "engine/file_replace.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace mandibax {

namespace fs = std::filesystem;

namespace {

std::string errnoText() { return std::strerror(errno); }

void setReason(std::string* reason, const std::string& text) {
    if (reason) *reason = text;
}

}  // namespace

bool replaceFile(const std::string& path, std::string_view bytes, std::string* reason) {
    fs::path target(path);
    // Same folder as the target, so the rename never crosses file systems.
    std::string temp = path + ".tmp" + std::to_string(::getpid());
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        setReason(reason, errnoText());
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The errno text is taken as soon as the write comes up short, before fclose can change errno.
    std::string failure = ok ? std::string() : errnoText();
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        failure = errnoText();
    }
    if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        failure = errnoText();
    }
    if (!ok) {
        std::remove(temp.c_str());
        setReason(reason, failure);
    }
    return ok;
}

bool appendByReplacing(const std::string& path, std::string_view bytes, std::string* reason) {
    std::string old;
    std::error_code ec;
    // A missing file, or one whose existence check fails, starts the append from empty contents,
    // so replaceFile creates it.
    if (fs::exists(path, ec)) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            setReason(reason, "cannot be read");
            return false;
        }
        std::ostringstream s;
        s << in.rdbuf();
        old = s.str();
    }
    old.append(bytes);
    return replaceFile(path, old, reason);
}

}  // namespace mandibax
