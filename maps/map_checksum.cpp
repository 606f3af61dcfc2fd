#include "maps/map_checksum.h"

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

int32_t mapChecksum(std::string_view cells) {
    int32_t sum = kChecksumStart;
    for (int row = 0; row < kMapHeight; ++row)
        for (int column = 0; column < kMapWidth; ++column)
            sum += weight(mapCode(cells, row, column));
    return sum;
}

}  // namespace mandibax
