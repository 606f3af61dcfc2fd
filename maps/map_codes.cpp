/*
 * Answers questions about single map characters: which code a cell holds, whether it is a border
 * cell, barrier, start cell or unit start, which picture draws it and which preview colour it
 * gets.
 */
#include "maps/map_codes.h"

namespace mandibax {
namespace {

constexpr uint32_t kBrightRed = 0xFF0000;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kDarkRed = 0x800000;
constexpr uint32_t kGrey = 0x808080;

}  // namespace

char map_code(std::string_view cells, int row, int column) {
    // The index is row-major, so row 1, column 2 is character 47.
    size_t at = static_cast<size_t>(row) * kMapWidth + static_cast<size_t>(column);
    return at < cells.size() ? cells[at] : '0';
}

bool is_border_cell(int row, int column) {
    // Only the outermost ring counts: row 0 or 31, column 0 or 44.
    return row == 0 || row == kMapHeight - 1 || column == 0 || column == kMapWidth - 1;
}

bool is_barrier_object(char code) {
    return code == 'H' || code == 'V' || (code >= '1' && code <= '8');
}

bool is_start_cell(char code) { return code == 'Z' || start_cell_unit(code) != 0; }

// 'I'..'R' are consecutive letters, so 'K' gives unit 3.
int start_cell_unit(char code) { return code >= 'I' && code <= 'R' ? code - 'I' + 1 : 0; }

int map_picture(char code) {
    switch (code) {
        case '0': return kPictureBlankFloor;
        case 'H': return 5;
        case 'V': return 4;
        case '1': return 8;
        case '2': return 9;
        case '3': return 7;
        case '4': return 6;
        case '5': return 24;
        case '6': return 25;
        case '7': return 23;
        case '8': return 26;
        case 'F': return kPictureFlag;
        case '9': return kPictureMine;
        // Start cells, plain or numbered, all share the spawn picture; any other unlisted code has
        // no picture.
        default: return is_start_cell(code) ? kPictureSpawn : 0;
    }
}

std::optional<uint32_t> preview_colour(char code) {
    if (is_start_cell(code) || code == 'S') return kBrightRed;
    if (is_barrier_object(code)) return kBlack;
    if (code == 'F') return kDarkRed;
    if (code == '9') return kGrey;
    return std::nullopt;
}

}  // namespace mandibax
