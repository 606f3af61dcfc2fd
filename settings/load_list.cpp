/*
 * Reads the start-up values for title music, default map, map background, background title and
 * master password from a small text file in the game folder. read_load_list loads and splits the
 * file and seeds a LoadList from the context. read_load_list_lines then overwrites only the
 * entries whose key lines are present, and read_load_list copies all five back.
 */
#include "settings/load_list.h"

#include "base/game_folder.h"
#include "base/text_format.h"
#include "base/file_io.h"
#include "base/told_read.h"

namespace mandibax {
namespace {

struct Key {
    std::string_view text;
    std::string LoadList::*entry;
};

// Each key text carries its '=' so the value starts right after it. None of these texts contains
// another, so a key line is never mistaken for a longer or shorter key.
constexpr Key kKeys[] = {
    {"Title_Screen_Music_Play=", &LoadList::titleMusic},
    {"Default_Map=", &LoadList::defaultMap},
    {"Default_Map_Background=", &LoadList::background},
    {"Default_Map_Background_Title=", &LoadList::backgroundTitle},
    {"Master_Password=", &LoadList::masterPassword},
};

}  // namespace

void read_load_list_lines(const std::vector<std::string>& lines, LoadList& list) {
    for (const std::string& line : lines) {
        for (const Key& key : kKeys) {
            if (line.find(key.text) == std::string::npos) continue;
            // The value is counted from the line's start: keys are written there.
            std::string_view rest = std::string_view(line).substr(key.text.size());
            list.*key.entry = std::string(trim_blanks(rest));
        }
    }
}

void read_load_list(BattleContext& ctx) {
    std::optional<std::string> text =
        read_file_or_tell(ctx.fe(), find_in_folder(ctx.path, kLoadListFile), kMaxSmallSettingsBytes);
    if (!text) return;
    std::vector<std::string> lines = split_lines(*text);
    // Seeding the list with the context's current values is what lets keys missing from the file
    // keep them, because only matched entries are overwritten.
    LoadList list{ctx.titleMusic, ctx.settings.mapFile, ctx.mapBackground,
                  ctx.settings.backgroundTitle, ctx.masterPassword};
    read_load_list_lines(lines, list);
    ctx.titleMusic = list.titleMusic;
    // The title music also becomes the current music file, even when the file had no music line
    // and the old value was simply copied back.
    ctx.state.musicFile = list.titleMusic;
    ctx.settings.mapFile = list.defaultMap;
    ctx.mapBackground = list.background;
    ctx.settings.backgroundTitle = list.backgroundTitle;
    ctx.masterPassword = list.masterPassword;
}

}  // namespace mandibax
