// Writing a user's file so that a crash never leaves half of it: the bytes go
// to a temporary file beside it, which then replaces the old file.
#pragma once

#include <string>
#include <string_view>

namespace mandibax {

// Replaces the file at `path` with `bytes`. On failure returns false, leaves
// any old file as it was and puts the reason into `reason` when given.
bool replaceFile(const std::string& path, std::string_view bytes, std::string* reason = nullptr);

// Appends `bytes` to the file at `path` (creating it), by rewriting the whole
// file through replaceFile. For small files that grow now and then.
bool appendByReplacing(const std::string& path, std::string_view bytes, std::string* reason = nullptr);

}  // namespace mandibax
