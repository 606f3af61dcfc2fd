/*
 * Adds a fixed weight per map code, over at most the first 1440 cells, onto a start value; codes
 * without a weight add nothing.
 */
#include "maps/map_checksum.h"

#include <algorithm>

#include "maps/map_codes.h"

namespace mandibax {
namespace {

int32_t weight(char code) {
    switch (code) {
        case '0': return kChecksumWeightBlank;
        case 'F': return kChecksumWeightFlag;
        case '9': return kChecksumWeightMine;
        case 'H': return kChecksumWeightBarrier;
        default: return 0;
    }
}

}  // namespace

int32_t map_checksum(std::string_view cells) {
    int32_t sum = kChecksumStart;
    // For example, an all-blank map gives 1987 + 1440 × 7 = 12067.
    for (char code : cells.substr(0, std::min<size_t>(cells.size(), kMapCellCount))) sum += weight(code);
    return sum;
}

}  // namespace mandibax
