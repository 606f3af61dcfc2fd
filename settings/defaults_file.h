// defaults.dat: the factory values of the settings table, supplied with the
// game in blob.dat's layout and never written.
#pragma once

#include <string>
#include <vector>

namespace mandibax {

constexpr const char* kDefaultsFile = "defaults.dat";
constexpr int kEditTableRows = 100;

// The value column of the first 100 lines of defaults.dat in the game
// folder, row by row; shorter when the file ends sooner, empty when it cannot
// be read.
std::vector<std::string> read_default_values(const std::string& folder);

}  // namespace mandibax
