// mandibax-cli map-checksum: checks (and with --write repairs) the checksum
// line of a map file. The path is taken as given; no game folder is needed.
#include <iostream>

#include "cli/cli.h"
#include "maps/map_checksum.h"
#include "maps/map_file.h"

namespace mandibax::cli {
namespace {

int run_map_checksum(Options& options) {
    bool write = false;
    std::string file;
    for (const std::string& a : options.args) {
        if (a == "--write") write = true;
        else if (a.rfind("--", 0) == 0) return usage_error("unknown option '" + a + "'");
        else if (!file.empty()) return usage_error("map-checksum takes one map file");
        else file = a;
    }
    if (file.empty()) return usage_error("map-checksum needs a map file");

    std::string reason;
    std::optional<MapFileText> map = mapText(file, &reason);
    if (!map) {
        std::cerr << "Cannot read the map file " << file << (reason.empty() ? "" : ": " + reason) << "\n";
        return kFailed;
    }
    int32_t sum = map_checksum(map->cells);
    std::cout << "checksum: " << sum << "\n"
              << "stored: " << (map->checksum ? std::to_string(*map->checksum) : "none") << "\n"
              << "match: " << (checksum_matches(*map) ? "yes" : "no") << "\n";
    if (!write) return checksum_matches(*map) ? kOk : kFailed;

    // The rewritten file holds the grid exactly as every reader sees it.
    std::string error = write_map_file(file, map->cells);
    if (!error.empty()) {
        std::cerr << error << "\n";
        return kFailed;
    }
    std::cout << "written: " << file << "\n";
    return kOk;
}

CommandRegistration reg("map-checksum",
                        "map-checksum [--write] FILE  check a map's checksum line; --write rewrites it",
                        run_map_checksum);

}  // namespace
}  // namespace mandibax::cli
