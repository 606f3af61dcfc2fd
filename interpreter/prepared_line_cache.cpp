/*
 * Keeps each program line's preparation so fetches can reuse it. prepared_entry grows the index's
 * per-line vector and rebuilds an entry through make_entry whenever its stamp no longer matches
 * the index stamp, so any edit to the program lines forces entries to be made again. make_entry
 * runs prepare_without_blocks once, then splits and compiles substitution for lines that need
 * finishing, or trims, lower-cases and pattern-scans lines that are done. kept_inside_block caches
 * a second preparation inside each entry, keyed by the opening line of the innermost open block.
 */
#include "interpreter/prepared_line_cache.h"

#include <algorithm>
#include <vector>

#include "base/text_format.h"
#include "interpreter/line_prep.h"
#include "interpreter/program_index.h"
#include "interpreter/text_bounds.h"

namespace mandibax {
namespace {

// Entries are reused in place, so every field is reset here. tooLong is measured on the source
// before any blanks are normalised away.
void make_entry(PreparedLine& e, const std::string& source) {
    e.tooLong = source.size() > kMaxLineText;
    e.text = source;
    e.kind = prepare_without_blocks(e.text);
    e.patterns = 0;
    e.next = {};
    e.insideBlock = {};
    e.words = {};
    e.valueTest.reset();
    if (e.kind == LinePreparation::NeedsFinish) {
        e.words = split_for_substitution(e.text);
        e.valueTest = compile_value_test(e.words);
    }
    if (e.kind == LinePreparation::Done) {
        std::string_view t = trim_blanks(e.text);
        // The offset is taken before the erase; after it only t's size is used, since erasing
        // invalidates the view's pointer.
        e.text.erase(0, static_cast<size_t>(t.data() - e.text.data()));
        e.text.resize(t.size());
        for (char& ch : e.text) ch = lower_char(ch);
        e.patterns = line_patterns(e.text);
    }
}

}  // namespace

const PreparedLine& prepared_entry(const Unit& u, int lineNumber) {
    const ProgramIndex& index = program_index(u);
    std::vector<PreparedLine>& lines = index.prepared;
    // Sized to the program rather than to the store: most programs are a
    // few dozen lines of the 2002. Only fetched lines are asked for, and no
    // entry is held while another is made.
    const size_t wanted = static_cast<size_t>(std::max(lineNumber, index.lastRunnable)) + 1;
    if (lines.size() < wanted) lines.resize(wanted);
    PreparedLine& e = lines[static_cast<size_t>(lineNumber)];
    // An entry is stale whenever its stamp differs from the index stamp.
    if (e.stamp != index.stamp) {
        make_entry(e, u.programLines[lineNumber]);
        e.stamp = index.stamp;
    }
    return e;
}

const PreparedLine* remake_preparation(const Unit& u, int lineNumber) {
    const PreparedLine& e = prepared_entry(u, lineNumber);
    return e.kind == LinePreparation::NeedsBlocks ? nullptr : &e;
}

const PreparedLine* kept_inside_block(const BattleContext& ctx, int lineNumber) {
    const Unit& u = ctx.units[ctx.state.currentUnit];
    if (!ctx.preparedLineCache || u.ifDepth < 1 || u.ifDepth > kIfStackSize) return nullptr;
    const PreparedLine& e = prepared_entry(u, lineNumber);
    if (e.kind != LinePreparation::Done || e.tooLong) return nullptr;
    // The innermost open block's opening sits at ifStack[ifDepth]; the range check above keeps
    // this index valid.
    const std::string& opening = u.ifStack[static_cast<size_t>(u.ifDepth)];
    PreparedLine::InsideBlock& block = e.insideBlock;
    // Each entry keeps only one opening, so a line that runs under alternating blocks is prepared
    // again at each switch.
    if (!block.known || block.opening != opening) {
        block.known = true;
        block.opening = opening;
        block.plain = prepare_inside_block(opening, u.programLines[lineNumber], block.text);
        if (block.plain) block.patterns = line_patterns(block.text);
    }
    return block.plain ? &e : nullptr;
}

}  // namespace mandibax
