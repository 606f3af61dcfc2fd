/*
 * Tries the named map, then the folder's default.dat, then a blank arena, and tags the result with
 * where it came from.
 */
#include "maps/map_source.h"

#include "base/game_folder.h"
#include "base/text_format.h"
#include "maps/map_checksum.h"

namespace mandibax {

ChosenMap read_map_or_default(const std::string& folder, const std::string& name) {
    // A name of only blanks skips straight to default.dat.
    if (!trim_blanks(name).empty()) {
        if (auto map = mapText(find_in_folder(folder, name))) return {std::move(*map), MapOrigin::Selected};
    }
    if (auto map = mapText(find_in_folder(folder, kDefaultMapName)))
        return {std::move(*map), MapOrigin::DefaultFile};
    MapFileText blank{blank_map_cells(), std::nullopt};
    // The checksum is computed here so that checksum_matches accepts the built-in arena.
    blank.checksum = map_checksum(blank.cells);
    return {std::move(blank), MapOrigin::BuiltIn};
}

}  // namespace mandibax
