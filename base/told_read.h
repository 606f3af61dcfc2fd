// Reading a small file of the game folder whose absence is normal (settings
// files, catalogues): a missing file is silent, but one that is there and is
// refused (too large, not a regular file, unreadable) is told to the player.
#pragma once

#include <optional>
#include <string>

#include "base/front_end.h"

namespace mandibax {

std::optional<std::string> read_file_or_tell(FrontEnd& fe, const std::string& path, size_t maxBytes);

}  // namespace mandibax
