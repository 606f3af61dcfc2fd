// Reading and writing the player's files. Every writer of a player's file
// goes through write_file_atomically, so a crash, a full disk or a read-only
// folder never leaves half a file; every reader is bounded (base/file_limits.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_limits.h"

namespace mandibax {

// The system's description of an error number, as strerror gives it in the C
// locale, without strerror's message catalogue lookup, which can crash
// once memory runs out.
const char* error_text(int errnum);

// The whole file as bytes, or nothing when it cannot be read (a missing file,
// a folder, a FIFO or device, a file larger than `maxBytes`, a read error);
// the reason goes into `reason` when given. Opening never blocks, and nothing
// is read before the size is known.
std::optional<std::string> read_whole_file(const std::string& path, std::string* reason = nullptr,
                                           size_t maxBytes = kMaxReadBytes);

// Writes `bytes` to `path`. A regular file (or a missing one) is replaced by
// way of a temporary file beside it and a rename; a character device or a
// FIFO with a reader is written directly; anything else is refused and never
// replaced. A symbolic link is followed to the file it names. On failure
// returns false, leaves any old file as it was, and sets `error` to a sentence
// for the player that names the file and the reason.
bool write_file_atomically(const std::string& path, std::string_view bytes, std::string& error);

// Appends `bytes` to the file at `path` (creating it). The bytes go in whole
// or not at all: a failed append is cut off again.
bool append_file_atomically(const std::string& path, std::string_view bytes, std::string& error);

// Lines of a text, split at CR LF, LF or a lone CR; a final line without a
// break counts.
std::vector<std::string> split_lines(std::string_view text);

// --- Building blocks of the writers above ---------------------------------

// Creates a new temporary file in the folder of `target`, with a short name
// of its own (so the longest names can still be written) that no other file
// has: created exclusively, never through a symbolic link, and locked while
// it is open so that sweep_stale_temporaries leaves it alone. Returns the open
// descriptor and sets `tempPath`, or -1 with errno set.
int create_temporary_beside(const std::string& target, std::string& tempPath);

// Whether `name` (a file name without folder) is one create_temporary_beside
// makes.
bool is_temporary_name(std::string_view name);

// Removes the temporaries left in `folder` and its subfolders by writers that
// were killed before they finished; those still being written are kept.
void sweep_stale_temporaries(const std::string& folder);

// What a writer finds at a path: nothing, a regular file (a symbolic link to
// one counts, with `path` its real path), a device or FIFO to write directly,
// or something never to be replaced.
enum class WriteTarget { Missing, Regular, Direct, Refused };
WriteTarget target_kind(std::string& path, std::string& reason);

// "Could not write PATH: REASON. The previous file was left unchanged."
std::string write_failure_text(const std::string& path, const std::string& reason);

}  // namespace mandibax
