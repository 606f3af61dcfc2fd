/*
 * Relates map-file codes to what the editor's palette paints: the palette order, each code's name
 * and picture, and the start codes of numbered units.
 */
#include "maps/gui/editor_codes.h"

#include "maps/map_codes.h"

namespace mandibax {

namespace {
constexpr char kPalette[] = {'0', 'H', 'V', '1', '2', '3', '4', '5', '6', '7', '8', 'F', '9', 'Z'};
constexpr int kBlankWithGridLines = 88;
}  // namespace

std::span<const char> palette_codes() { return kPalette; }

QString palette_name(char code) {
    if (code == '0') return "Blank";
    if (code == 'F') return "Flag";
    if (code == '9') return "Mine";
    if (is_start_cell(code)) return "Unit Start";
    return "Object";
}

int editor_picture(char code, bool gridLines) {
    // Only blank floor has a separate grid-lines picture; every other code uses the map's own
    // picture.
    if (code == '0' && gridLines) return kBlankWithGridLines;
    return map_picture(code);
}

char editor_code(char fileCode) {
    // A code is kept only when the palette paints it: blank, flag, mine, barrier objects and start
    // cells. Any other code becomes '0'.
    bool painted = fileCode == '0' || fileCode == 'F' || fileCode == '9' || is_barrier_object(fileCode) ||
                   is_start_cell(fileCode);
    return painted ? fileCode : '0';
}

// Counts up from 'I', so unit 3 gives 'K'.
char unit_start_code(int unit) { return static_cast<char>('I' + unit - 1); }

}  // namespace mandibax
