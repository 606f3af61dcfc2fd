#include "base/debug_trace.h"

#include <string>

#include "base/text_format.h"

namespace mandibax {
namespace {

constexpr std::string_view kEmptyConditionMet = ">>> condition met executing command:";

// A block's opening line runs its condition with an empty command; neither
// that nor anything else done for a line ending in "then" is worth a record.
bool opens_block(std::string_view line) {
    std::string_view t = trim_blanks(line);
    return t.size() > 4 && ends_with_lower(t, "then");
}

// The click number shown by the click label, 0 when it shows none.
int64_t label_click(const std::string& label) {
    size_t colon = label.find(':');
    std::string_view number = colon == std::string::npos ? std::string_view(label)
                                                         : std::string_view(label).substr(colon + 1);
    return round_half_even(leading_number(number));
}

}  // namespace

void recordit(BattleContext& ctx) {
    const BattleState& st = ctx.state;
    if (st.currentUnit != ctx.settings.markedUnit) return;
    if (trim_blanks(st.debugLine) == kEmptyConditionMet) return;
    if (opens_block(st.currentLine)) return;
    const Unit& u = ctx.current();
    if (u.debugOn != 1) return;

    // click (6), ticks (2), line (4, with its sign blank), message.
    std::string record = fit_field(std::to_string(label_click(st.clickLabel)), 6);
    record += ' ';
    record += fit_field(std::to_string(st.ticksUsed), 2);
    record += ' ';
    record += number_field(u.lineNumber - 1, 4);
    record += ' ';
    record += st.debugLine;
    record += "\r\n";

    std::string& buffer = ctx.debugBuffer;
    if (buffer.size() + record.size() > kDebugBufferCapacity) {
        buffer = kDebugBufferFlushed;
        buffer += "\r\n";
        return;
    }
    buffer += record;
}

void record_debug(BattleContext& ctx, std::string_view message) {
    ctx.state.debugLine = message;
    recordit(ctx);
}

}  // namespace mandibax
