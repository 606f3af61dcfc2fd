#include "settings/defaults_file.h"

#include "engine/game_folder.h"
#include "settings/replace_file.h"
#include "settings/settings_table.h"

namespace mandibax {

std::vector<std::string> read_default_values(const std::string& folder) {
    std::vector<std::string> lines;
    std::vector<std::string> values;
    if (!read_text_lines(findInFolder(folder, kDefaultsFile), lines)) return values;
    if (lines.size() > kEditTableRows) lines.resize(kEditTableRows);
    for (const std::string& line : lines) values.push_back(split_table_line(line).value);
    return values;
}

}  // namespace mandibax
