/*
 * Provides the out-of-line grid helpers: heading offsets, cell lookups that read off-grid cells as
 * barriers, rounding of negative pixels to cells, and saturating additions to 16- and 32-bit
 * counters.
 */
#include "mechanics/arena_cells.h"

#include "base/text_format.h"

namespace mandibax {

CellOffset heading_offset(int heading) {
    switch (heading) {
        case kNorth: return {-1, 0};
        case kEast: return {0, 1};
        case kSouth: return {1, 0};
        case kWest: return {0, -1};
        default: return {0, 0};
    }
}

int16_t cell_code(const BattleContext& ctx, int row, int col) {
    return inside_grid(row, col) ? ctx.state.grid[row][col] : kCellBarrier;
}

int cell_of_negative_pixel(int pixel, int cellSize) {
    // Rounds the real quotient half to even: pixel -15 with cell size 10 gives -1.5, hence cell
    // -2.
    return static_cast<int>(round_half_even(static_cast<double>(pixel) / cellSize));
}

void add_clamped(int16_t& field, int64_t delta) {
    // Limiting delta first keeps the 64-bit sum far from overflow, and any delta beyond 2^20
    // saturates the field anyway.
    constexpr int64_t kReach = 1 << 20;  // far beyond the 16-bit range either way
    if (delta > kReach) delta = kReach;
    if (delta < -kReach) delta = -kReach;
    int64_t sum = static_cast<int64_t>(field) + delta;
    if (sum > INT16_MAX) sum = INT16_MAX;
    if (sum < INT16_MIN) sum = INT16_MIN;
    field = static_cast<int16_t>(sum);
}

void add_clamped(int32_t& score, int64_t delta) {
    int64_t sum = static_cast<int64_t>(score) + delta;
    if (sum > INT32_MAX) sum = INT32_MAX;
    if (sum < INT32_MIN) sum = INT32_MIN;
    score = static_cast<int32_t>(sum);
}

}  // namespace mandibax
