// Prepared program lines kept between fetches. Most lines prepare the same
// way every time they run: no if-block open, no variable to substitute, no
// block or header keyword. For those the text the dispatcher sees is worked
// out once and reused; every other line takes the full preparation.
#pragma once

#include "base/battle_context.h"
#include "interpreter/program_index.h"

namespace mandibax {

// The entry of line `lineNumber` of `u` whatever its kind, made afresh when
// it is stale.
const PreparedLine& prepared_entry(const Unit& u, int lineNumber);

// Makes the entry of line `lineNumber` of `u` afresh; the slow half of
// kept_preparation.
const PreparedLine* remake_preparation(const Unit& u, int lineNumber);

// A line inside an open block of the current unit, prepared from the block's
// opening line and its own text alone (prepare_inside_block) once for each
// opening it runs under; null when the line needs prepare_line, as a line
// that opens, closes or names anything does, or the cache is off.
const PreparedLine* kept_inside_block(const BattleContext& ctx, int lineNumber);

// The kept preparation of line `lineNumber` of the current unit, or null when
// the line must be prepared in full (a block open, a line opening or closing
// one, the cache switched off). Entries are kept with the program's lines and
// made again after any edit of them, so rewritten lines (data link, reloads)
// are followed. Asked for every line run, so the usual case is inline.
inline const PreparedLine* kept_preparation(BattleContext& ctx, int lineNumber) {
    if (!ctx.preparedLineCache) return nullptr;
    const Unit& u = ctx.current();
    if (u.ifDepth != 0) return nullptr;
    const ProgramIndex* index = u.programLines.index().get();
    if (index != nullptr && index->stamp == u.programLines.stamp() &&
        static_cast<size_t>(lineNumber) < index->prepared.size()) {
        const PreparedLine& e = index->prepared[static_cast<size_t>(lineNumber)];
        if (e.stamp == index->stamp) return e.kind == LinePreparation::NeedsBlocks ? nullptr : &e;
    }
    return remake_preparation(u, lineNumber);
}

}  // namespace mandibax
