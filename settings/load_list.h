// loadlist.dat: the title music and the default map with its background,
// read once at start-up and never written.
#pragma once

#include <string>
#include <vector>

#include "base/battle_context.h"

namespace mandibax {

constexpr const char* kLoadListFile = "loadlist.dat";

struct LoadList {
    std::string titleMusic;          // Title_Screen_Music_Play=
    std::string defaultMap;          // Default_Map=
    std::string background;          // Default_Map_Background=
    std::string backgroundTitle;     // Default_Map_Background_Title=
    std::string masterPassword;      // Master_Password=
};

// A line that contains a key anywhere is that key's line; its value is the
// rest of the line after as many characters as the key has, trimmed. Later
// lines win; keys no line has leave their entry as it was.
void read_load_list_lines(const std::vector<std::string>& lines, LoadList& list);

// Reads loadlist.dat from the game folder into the context: the map and
// background title into the settings, the title music (also the current
// music file) and the background picture into the context. A missing file
// or key changes nothing.
void read_load_list(BattleContext& ctx);

}  // namespace mandibax
