/*
 * Picks the window size the map editor paints at: first the size that settings.dat's option digits
 * select, otherwise the largest size that fits the given pixels.
 */
#include "maps/gui/edit_size.h"

#include "base/file_io.h"
#include "base/game_folder.h"
#include "display/gui/twips.h"
#include "settings/settings_file.h"

namespace mandibax {

int edit_size_from_settings(const std::string& folder) {
    std::optional<std::string> text = read_whole_file(find_in_folder(folder, kOptionsFile));
    if (!text) return 0;
    std::vector<std::string> lines = split_lines(*text);
    if (lines.empty()) return 0;
    BattleSettings options;
    // Cleared first so that 0 comes back when the first line's digits leave the size unset.
    options.windowSize = 0;
    apply_option_digits(options, lines[0]);
    return options.windowSize;
}

int window_size_fitting(QSize pixels) {
    // Tries size 3, then size 2, against kWindowSizes converted from twips to pixels; size 1 is
    // the fallback and is not checked.
    for (int option = 3; option > 1; --option) {
        const WindowSizeTwips& size = kWindowSizes[option - 1];
        if (pixels.width() >= px(size.width) && pixels.height() >= px(size.height)) return option;
    }
    return 1;
}

}  // namespace mandibax
