// Grid geometry and lookups: where a unit or a pixel stands, the bounds of
// the grid, the neighbours of a cell. Every rule that turns a position into a
// cell goes through here.
#pragma once

#include <array>
#include <cstdint>

#include "base/battle_context.h"

namespace mandibax {

struct CellOffset {
    int dRow;
    int dCol;
};

// The eight neighbours of a cell in compass order: N, NE, E, SE, S, SW, W, NW.
// Every rule that visits the neighbours goes round in this order.
inline constexpr std::array<CellOffset, 8> kCompass{{
    {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1},
}};

// One cell in the direction of a heading (1 north .. 4 west); no offset for
// anything else.
CellOffset heading_offset(int heading);

// True for a cell of the grid (rows 0..33, columns 0..45).
inline bool inside_grid(int row, int col) {
    return row >= 0 && row < kGridRows && col >= 0 && col < kGridCols;
}
// The grid code of a cell. Cells outside the grid read as barriers, so
// nothing ever looks (or flies) past the edge of the arena.
int16_t cell_code(const BattleContext& ctx, int row, int col);
inline bool is_unit_code(int code) { return code >= 1 && code <= kMaxUnits; }

// The cell of a negative pixel position; the rare half of cell_of_pixel.
int cell_of_negative_pixel(int pixel, int cellSize);

// The cell of a pixel position along one axis: pixel / cell size, rounded
// half to even; 0 for a cell size that is not positive. Every dispatch pass
// asks, so the usual case (both positive) is inline and stays in integers;
// the quotient of two small integers is never near enough to a half for the
// two ways to differ.
inline int cell_of_pixel(int pixel, int cellSize) {
    if (cellSize <= 0) return 0;
    if (pixel < 0) return cell_of_negative_pixel(pixel, cellSize);
    int q = pixel / cellSize, twiceRest = 2 * (pixel % cellSize);
    if (twiceRest > cellSize || (twiceRest == cellSize && (q & 1) != 0)) ++q;
    return q;
}
// Row and column of a pixel position.
inline int row_of_y(const BattleContext& ctx, int y) { return cell_of_pixel(y, ctx.state.cellHeight); }
inline int column_of_x(const BattleContext& ctx, int x) { return cell_of_pixel(x, ctx.state.cellWidth); }
// Row and column of the cell the unit of `slot` stands on.
inline int unit_row(const BattleContext& ctx, int slot) { return row_of_y(ctx, ctx.units[slot].y); }
inline int unit_column(const BattleContext& ctx, int slot) { return column_of_x(ctx, ctx.units[slot].x); }

// Adds to a 16-bit record field, held at the ends of the 16-bit range rather
// than wrapping round.
void add_clamped(int16_t& field, int64_t delta);
// Adds points to a 32-bit score, held at the ends of its range: a long battle
// at extreme settings must not wrap a winner's score round to a loss.
void add_clamped(int32_t& score, int64_t delta);

}  // namespace mandibax
