/*
 * Reads and writes map files. parse_map_text splits raw bytes into lines, takes any line holding
 * the checksum key as the checksum, and joins all other non-blank lines into one cell string,
 * which checksum_matches tests against map_checksum. For writing, map_file_bytes pads or cuts the
 * cells to 1440, lays them out as 32 CR LF rows plus the checksum line, and write_map_file stores
 * that atomically.
 */
#include "maps/map_file.h"

#include <algorithm>
#include <limits>

#include "base/file_io.h"
#include "base/text_format.h"
#include "maps/map_checksum.h"
#include "maps/map_codes.h"

namespace mandibax {
namespace {

constexpr std::string_view kChecksumKey = "chksum=";

bool is_blank_line(std::string_view line) {
    // A line holding only spaces, or an empty line, counts as blank.
    return line.find_first_not_of(' ') == std::string_view::npos;
}

// The number starting at the line's 8th character, held in 32 bits.
int32_t checksum_value(std::string_view line) {
    double value = line.size() > kChecksumKey.size() ? leading_number(line.substr(kChecksumKey.size())) : 0.0;
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    // Clamping before rounding keeps the cast inside int32; for example, a value of 1e12 becomes
    // the largest int32.
    if (value < lo) value = lo;
    if (value > hi) value = hi;
    return static_cast<int32_t>(round_half_even(value));
}

}  // namespace

MapFileText parse_map_text(std::string_view bytes) {
    MapFileText map;
    size_t start = 0;
    while (start < bytes.size()) {
        // CR LF, LF or a lone CR ends a line.
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        start = end + 1;
        // The LF after a CR is skipped, so CR LF ends only one line; "AB\r\nCD\rEF" gives the
        // lines AB, CD and EF.
        if (end < bytes.size() && bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') ++start;
        // When several lines hold the key, the last one read sets the checksum.
        if (line.find(kChecksumKey) != std::string_view::npos)
            map.checksum = checksum_value(line);
        else if (!is_blank_line(line))
            map.cells.append(line);
    }
    return map;
}

std::optional<MapFileText> mapText(const std::string& path, std::string* reason) {
    // An empty path returns nothing without attempting a read.
    if (path.empty()) return std::nullopt;
    std::optional<std::string> bytes = read_whole_file(path, reason, kMaxMapFileBytes);
    if (!bytes) return std::nullopt;
    return parse_map_text(*bytes);
}

bool checksum_matches(const MapFileText& map) {
    return map.checksum && *map.checksum == map_checksum(map.cells);
}

std::string blank_map_cells() { return std::string(kMapCellCount, '0'); }

std::string map_file_bytes(std::string_view cells) {
    std::string grid(kMapCellCount, '0');
    // Short texts keep grid's blank tail, and longer ones are cut at 1440 before the checksum is
    // taken, so the written checksum covers exactly the written cells.
    grid.replace(0, std::min<size_t>(cells.size(), kMapCellCount), cells.substr(0, kMapCellCount));
    std::string out;
    out.reserve(kMapHeight * (kMapWidth + 2) + 20);
    for (int row = 0; row < kMapHeight; ++row) {
        out.append(grid, static_cast<size_t>(row) * kMapWidth, kMapWidth);
        out += "\r\n";
    }
    out += kChecksumKey;
    out += std::to_string(map_checksum(grid));
    out += "\r\n";
    return out;
}

std::string write_map_file(const std::string& path, std::string_view cells) {
    std::string error;
    write_file_atomically(path, map_file_bytes(cells), error);
    return error;
}

}  // namespace mandibax
