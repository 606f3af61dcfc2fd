/*
 * Reads a whole file into a string and splits text into lines without their CR LF or LF breaks.
 * Writes a file through a temporary file in the same folder, which is flushed, synced to disk and
 * then renamed over the target.
 */
#include "engine/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace mandibax {

std::optional<std::string> readWholeFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return std::nullopt;
    std::ostringstream s;
    s << f.rdbuf();
    if (f.bad()) return std::nullopt;
    return s.str();
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
    // The process id in the temporary name gives two running processes different temporary files
    // for one target.
    std::string temp = path + ".tmp" + std::to_string(::getpid());
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        error = "Cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // errno is captured at each failing step, because the later fflush, fsync, fclose, rename and
    // remove calls may change it before the message is built.
    int savedErrno = errno;
    ok = (std::fflush(f) == 0) && ok;
    if (ok) ok = ::fsync(::fileno(f)) == 0;
    if (!ok) savedErrno = errno;
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        std::remove(temp.c_str());
        error = "Cannot write " + path + ": " + std::strerror(savedErrno);
    }
    return ok;
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        size_t end = nl == std::string_view::npos ? text.size() : nl;
        // Only a CR right before the line break is dropped: "a\r\nb" gives "a" and "b", a trailing
        // break adds no empty line, and an empty text gives no lines.
        size_t cut = (end > start && text[end - 1] == '\r') ? end - 1 : end;
        lines.emplace_back(text.substr(start, cut - start));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace mandibax
