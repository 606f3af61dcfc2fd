// What the interpreter works out once per program text rather than once per
// line run: where each label is and which line a fetch lands on. It is kept
// with the unit's lines and made again after any edit of them (data link,
// reloads, tests writing lines), which the lines' stamp shows.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/battle_records.h"
#include "interpreter/dispatch.h"
#include "interpreter/line_patterns.h"
#include "interpreter/line_prep.h"
#include "interpreter/value_test.h"

namespace mandibax {

struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// A line prepared once for the runs that follow (prepared_line_cache.h).
struct PreparedLine {
    uint64_t stamp = 0;    // of the program lines the entry was made from
    // The stored line is past the length bound and never runs as it is.
    bool tooLong = false;
    // Done: the dispatcher's text (trimmed, lower case); NeedsFinish: the
    // text finish_line takes.
    std::string text;
    LinePreparation kind = LinePreparation::NeedsBlocks;
    // Done: the dispatcher's patterns of `text`, and of the line its first
    // pass leaves (a met condition's command) when it last left one.
    PatternSet patterns = 0;
    mutable PatternMemo next;
    // NeedsFinish: where substitution splits `text`.
    LineWords words;
    // NeedsFinish: the line compiled, when it is a plain "if value" line.
    std::unique_ptr<ValueTest> valueTest;
    // The line inside the block last open when it ran (prepare_inside_block):
    // that block's opening line, whether the line could be prepared from the
    // two texts alone, and if so the dispatcher's text and its patterns.
    struct InsideBlock {
        bool known = false;
        bool plain = false;
        std::string opening;
        std::string text;
        PatternSet patterns = 0;
    };
    mutable InsideBlock insideBlock;
};

struct ProgramIndex {
    uint64_t stamp = 0;  // of the lines it was made from
    // Each label, in lower case, and the first line (1..2000) naming it.
    std::unordered_map<std::string, int, TextHash, std::equal_to<>> labels;
    // The same in a list, kept while it is short: most programs have a few
    // labels, and comparing with each costs less than hashing the name.
    std::vector<std::pair<std::string, int>> fewLabels;
    // For each line number 1..kMaxLines - 1 the first line from it on that is
    // neither blank nor a comment; kMaxLines when there is none before the end.
    std::vector<int16_t> nextRunnable;
    // The last line that is neither blank nor a comment, 0 for none.
    int lastRunnable = 0;
    // The prepared form of each line up to the last one to run, made when
    // the line first runs; an entry with another stamp is stale.
    mutable std::vector<PreparedLine> prepared;
};

// Labels up to this many are looked up in ProgramIndex::fewLabels.
constexpr size_t kFewLabels = 16;

// Makes the index of `lines` afresh.
const ProgramIndex& remake_program_index(const ProgramLines& lines);

// The index of the unit's lines as they stand now.
inline const ProgramIndex& program_index(const Unit& u) {
    const ProgramIndex* kept = u.programLines.index().get();
    if (kept != nullptr && kept->stamp == u.programLines.stamp()) return *kept;
    return remake_program_index(u.programLines);
}

}  // namespace mandibax
