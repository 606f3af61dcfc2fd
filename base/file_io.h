// Reading and writing the player's files. Every writer of a player's file
// goes through write_file_atomically, so a crash, a full disk or a read-only
// folder never leaves half a file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mandibax {

// The whole file as bytes, or nothing when it cannot be read (a folder, a
// missing file, a read error); the reason goes into `reason` when given.
std::optional<std::string> read_whole_file(const std::string& path, std::string* reason = nullptr);

// Writes a temporary file beside `path` and renames it over the old one. On
// failure returns false, leaves any old file as it was, and sets `error` to a
// sentence for the player that names the file and the reason.
bool write_file_atomically(const std::string& path, std::string_view bytes, std::string& error);

// Appends `bytes` to the file at `path` (creating it) by rewriting the whole
// file atomically: for small files that grow now and then.
bool append_file_atomically(const std::string& path, std::string_view bytes, std::string& error);

// Lines of a text, split at CR LF or LF; a final line without a break counts.
std::vector<std::string> split_lines(std::string_view text);

}  // namespace mandibax
