// Writing a player's file so that a crash or a full disk never leaves half of
// it: the new bytes go to a temporary file beside it, which then replaces the
// old one in a single rename.
#pragma once

#include <string>
#include <vector>

namespace mandibax {

// Writes `bytes` to `path` through a temporary file in the same folder.
// Returns empty on success, otherwise a text naming the file and the reason;
// the old file is then left as it was.
std::string replace_file(const std::string& path, const std::string& bytes);

// The lines of a text file without their line ends (CR LF or LF). Returns
// false when the file cannot be opened or read, with the reason in `reason`
// when given.
bool read_text_lines(const std::string& path, std::vector<std::string>& lines,
                     std::string* reason = nullptr);

}  // namespace mandibax
