/*
 * Reads the value column of the defaults.dat found in the game folder, one entry per line for at
 * most 100 lines.
 */
#include "settings/defaults_file.h"

#include "base/game_folder.h"
#include "base/file_io.h"
#include "settings/settings_table.h"

namespace mandibax {

std::vector<std::string> read_default_values(const std::string& folder) {
    std::vector<std::string> values;
    std::optional<std::string> text = read_whole_file(find_in_folder(folder, kDefaultsFile), nullptr, kMaxTableFileBytes);
    if (!text) return values;
    std::vector<std::string> lines = split_lines(*text);
    // Lines past the hundredth are dropped.
    if (lines.size() > kEditTableRows) lines.resize(kEditTableRows);
    for (const std::string& line : lines) values.push_back(split_table_line(line).value);
    return values;
}

}  // namespace mandibax
