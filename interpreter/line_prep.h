// Line preparation: what happens to a fetched program line before the
// dispatcher sees it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/battle_context.h"

namespace mandibax {

// A line the fetch walks over at no cost: nothing but blanks, or a comment.
// Only blanks count as blank; a tab makes the line a line to run.
inline bool is_skipped_line(std::string_view line) {
    for (char c : line)
        if (c != ' ') return c == ';';
    return true;
}

// Tabs become blanks and every run of blanks becomes one blank (in place).
void normalise_blanks(std::string& line);

// Normalises `line` of the current unit, applies its if-blocks, splits the
// operators of a "math" line, substitutes variables and applies the header
// lines "name", "author" and "queen". False when the line cannot be prepared
// (a block closed while none is open, too many nested blocks, too many words);
// `line` then holds what was prepared so far.
bool prepare_line(BattleContext& ctx, std::string& line);

// The part of prepare_line that depends on the line alone, for a unit with
// no block open: `line` normalised and its "math" operators split.
enum class LinePreparation {
    NeedsBlocks,  // a line opening or closing a block: only prepare_line will do
    NeedsFinish,  // variables or a header line: finish_line must follow
    Done,         // `line` is what prepare_line gives, and it changes nothing else
};
LinePreparation prepare_without_blocks(std::string& line);

// prepare_line for `stored` inside an open block whose opening line is
// `opening`, when the line opens, closes and names nothing (no block, label,
// variable or header): the dispatcher's text, trimmed and in lower case,
// into `out`. False for any other line, which only prepare_line prepares.
// Depends on its two texts alone.
bool prepare_inside_block(const std::string& opening, const std::string& stored, std::string& out);

// The rest of prepare_line after prepare_without_blocks: variables
// substituted and header lines applied. False as for prepare_line.
bool finish_line(BattleContext& ctx, std::string& line);

// Where substitution splits a line prepared by prepare_without_blocks, worked
// out once so a kept line is not searched again each time it runs.
struct LineWords {
    struct Word {
        uint32_t start = 0;
        uint32_t size = 0;
        std::string variable;  // the word in lower case when it may name a variable, else empty
    };
    std::vector<Word> words;
    std::string lowered;       // the line in lower case, for the words kept as written
    bool substitutes = false;  // the line holds "~" or "#", so it is split at all
    bool known = false;        // false: too many words to split here
    // The joined line may be a header line ("name", "author", "queen"):
    // false only when its first word is fixed text that is none of them.
    bool headerPossible = true;
};
LineWords split_for_substitution(std::string_view line);

// finish_line for `line` as prepare_without_blocks left it, split as `words` says.
bool finish_line(BattleContext& ctx, std::string& line, const LineWords& words);

// The same for a line that substitutes and is no header line, written
// straight into `out` as the dispatcher takes it: blanks trimmed, lower case.
// False as for finish_line; the line then failed as `text` with a blank added.
bool finish_substituted_line(BattleContext& ctx, const std::string& text, const LineWords& words,
                             std::string& out);

}  // namespace mandibax
