// The checksum stored in every map file. The start value and the weights are
// part of the file format: changing them makes every existing map fail.
#pragma once

#include <cstdint>
#include <string_view>

namespace mandibax {

constexpr int32_t kChecksumStart = 1987;
constexpr int32_t kChecksumWeightBlank = 7;    // "0"
constexpr int32_t kChecksumWeightFlag = 113;   // "F"
constexpr int32_t kChecksumWeightMine = 59;    // "9"
constexpr int32_t kChecksumWeightBarrier = 31; // "H"

// The checksum of a map's cells: each of the first 1440 characters counted
// once; cells missing from a short text add nothing, so a lost character
// shows. Never 0, so a missing checksum line never passes.
int32_t map_checksum(std::string_view cells);

}  // namespace mandibax
