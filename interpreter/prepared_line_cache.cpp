#include "interpreter/prepared_line_cache.h"

#include <array>
#include <utility>
#include <vector>

#include "base/text_format.h"
#include "interpreter/line_prep.h"

namespace mandibax {
namespace {

void make_entry(PreparedLine& e, const std::string& source) {
    e.source = source;
    e.made = true;
    e.text = source;
    e.kind = prepare_without_blocks(e.text);
    if (e.kind == LinePreparation::Done) {
        std::string_view t = trim_blanks(e.text);
        e.text.erase(0, static_cast<size_t>(t.data() - e.text.data()));
        e.text.resize(t.size());
        for (char& ch : e.text) ch = lower_char(ch);
        e.patterns = line_patterns(e.text);
    }
}

}  // namespace

const PreparedLine* kept_preparation(BattleContext& ctx, int lineNumber) {
    if (!ctx.preparedLineCache) return nullptr;
    Unit& u = ctx.current();
    if (u.ifDepth != 0) return nullptr;
    // Entries are checked against the stored text on every use, so one store
    // serves every context of the thread.
    thread_local std::array<std::vector<PreparedLine>, kMaxUnits + 1> store;
    auto& lines = store[ctx.state.currentUnit];
    if (lines.size() <= static_cast<size_t>(lineNumber)) lines.resize(kMaxLines + 1);
    PreparedLine& e = lines[lineNumber];
    const std::string& source = std::as_const(u.programLines)[lineNumber];
    if (!e.made || e.source != source) make_entry(e, source);
    return e.kind == LinePreparation::NeedsBlocks ? nullptr : &e;
}

}  // namespace mandibax
