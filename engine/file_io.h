// Reading and writing the player's files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mandibax {

// The whole file as bytes, or nothing when it cannot be read.
std::optional<std::string> readWholeFile(const std::string& path);

// Writes a temporary file beside `path` and renames it over the old one, so a
// failure never leaves half a file. On failure returns false and sets `error`
// to a sentence that names the file and the reason.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

// Lines of a text, split at CR LF or LF; a final line without a break counts.
std::vector<std::string> splitLines(std::string_view text);

}  // namespace mandibax
