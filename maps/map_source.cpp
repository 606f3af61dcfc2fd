#include "maps/map_source.h"

#include "base/game_folder.h"
#include "base/text_format.h"
#include "maps/map_checksum.h"

namespace mandibax {

ChosenMap readMapOrDefault(const std::string& folder, const std::string& name) {
    if (!trimBlanks(name).empty()) {
        if (auto map = mapText(findInFolder(folder, name))) return {std::move(*map), MapOrigin::Selected};
    }
    if (auto map = mapText(findInFolder(folder, kDefaultMapName)))
        return {std::move(*map), MapOrigin::DefaultFile};
    MapFileText blank{blankMapCells(), std::nullopt};
    blank.checksum = mapChecksum(blank.cells);
    return {std::move(blank), MapOrigin::BuiltIn};
}

}  // namespace mandibax
