// Which map a battle or the preview is drawn from: the selected file, else
// default.dat of the game folder, else the empty arena.
#pragma once

#include <string>

#include "maps/map_file.h"

namespace mandibax {

constexpr const char* kDefaultMapName = "default.dat";

enum class MapOrigin { Selected, DefaultFile, BuiltIn };

struct ChosenMap {
    MapFileText map;
    MapOrigin origin = MapOrigin::Selected;
};

// Reads `name` (a bare name is found in `folder`, "\" separators and any
// letter case accepted). When it cannot be read, default.dat of the folder;
// when that cannot be read either, the blank arena with a valid checksum, so
// an incomplete game folder still gives a playable (empty) arena.
ChosenMap read_map_or_default(const std::string& folder, const std::string& name);

}  // namespace mandibax
