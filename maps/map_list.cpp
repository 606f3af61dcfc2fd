/*
 * Lists a folder's map files by walking its entries, keeping regular files whose lower-cased name
 * ends in ".map", then sorting the names.
 */
#include "maps/map_list.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/text_format.h"

namespace fs = std::filesystem;

namespace mandibax {

std::vector<std::string> map_list(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // An empty folder name means the current directory. A read error ends the walk, keeping the
    // names gathered so far.
    for (auto it = fs::directory_iterator(folder.empty() ? "." : folder, ec);
         !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        std::string name = lower_case(it->path().filename().string());
        // The size check skips a file named only ".map".
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".map") == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace mandibax
