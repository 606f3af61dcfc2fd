// The map list of the setup screen: every "*.map" file of the game folder.
#pragma once

#include <string>
#include <vector>

namespace mandibax {

// Names of the folder's map files (any letter case of ".map"), lower-cased
// and sorted; empty when the folder cannot be read.
std::vector<std::string> map_list(const std::string& folder);

}  // namespace mandibax
