// Map files: 32 rows of 45 codes and a "chksum=" line. Readers do not trust
// line boundaries: the non-blank lines are joined and read 45 cells a row.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mandibax {

struct MapFileText {
    std::string cells;                 // the non-blank lines joined, checksum line left out
    std::optional<int32_t> checksum;   // the value of the "chksum=" line, if any
};

// Splits the bytes of a map file (CR LF, LF or lone CR line ends).
MapFileText parse_map_text(std::string_view bytes);

// Reads the map file at `path`; nothing when it cannot be opened or read, is
// no regular file or is larger than kMaxMapFileBytes (`reason` says which).
std::optional<MapFileText> mapText(const std::string& path, std::string* reason = nullptr);

// True when the file's checksum line holds the checksum of its cells.
bool checksum_matches(const MapFileText& map);

// 1440 blank floor codes: the arena with nothing in it.
std::string blank_map_cells();

// The file form of `cells`: 32 rows of 45 codes (short texts padded with
// blank floor, extra characters dropped) and the checksum line, CR LF each.
std::string map_file_bytes(std::string_view cells);

// Writes a map file with its checksum; returns an error text, or empty.
std::string write_map_file(const std::string& path, std::string_view cells);

}  // namespace mandibax
