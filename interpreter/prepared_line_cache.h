// Prepared program lines kept between fetches. Most lines prepare the same
// way every time they run: no if-block open, no variable to substitute, no
// block or header keyword. For those the text the dispatcher sees is worked
// out once and reused; every other line takes the full preparation.
#pragma once

#include <cstdint>
#include <string>

#include "base/battle_context.h"
#include "interpreter/line_patterns.h"
#include "interpreter/line_prep.h"

namespace mandibax {

struct PreparedLine {
    uint64_t stamp = 0;    // of the program lines the entry was made from
    // Done: the dispatcher's text (trimmed, lower case); NeedsFinish: the
    // text finish_line takes.
    std::string text;
    LinePreparation kind = LinePreparation::NeedsBlocks;
    // Done: the dispatcher's patterns of `text`.
    PatternSet patterns = 0;
    // NeedsFinish: where substitution splits `text`.
    LineWords words;
};

// The kept preparation of line `lineNumber` of the current unit, or null when
// the line must be prepared in full (a block open, a line opening or closing
// one, the cache switched off). Entries are kept with the program's lines and
// made again after any edit of them, so rewritten lines (data link, reloads)
// are followed.
const PreparedLine* kept_preparation(BattleContext& ctx, int lineNumber);

}  // namespace mandibax
