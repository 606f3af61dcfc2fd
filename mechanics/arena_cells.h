// Grid lookups shared by the weapons, the projectiles and the data link.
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
CellOffset headingOffset(int heading);

bool insideGrid(int row, int col);
// The grid code of a cell. Cells outside the grid read as barriers, so
// nothing ever looks (or flies) past the edge of the arena.
int16_t cellCode(const BattleContext& ctx, int row, int col);
inline bool isUnitCode(int code) { return code >= 1 && code <= kMaxUnits; }

// Row and column of a pixel position (rounded, halves to even, as for units).
int rowOfY(const BattleContext& ctx, int y);
int columnOfX(const BattleContext& ctx, int x);

// Adds to a 16-bit record field, held at the ends of the 16-bit range rather
// than wrapping round.
void addClamped(int16_t& field, int64_t delta);
// Adds points to a 32-bit score, held at the ends of its range: a long battle
// at extreme settings must not wrap a winner's score round to a loss.
void addClamped(int32_t& score, int64_t delta);

}  // namespace mandibax
