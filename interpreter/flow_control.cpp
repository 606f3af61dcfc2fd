#include "interpreter/flow_control.h"

#include <string>
#include <utility>

#include "base/text_format.h"
#include "interpreter/debug_commands.h"
#include "interpreter/line_failure.h"
#include "interpreter/program_index.h"
#include "interpreter/text_bounds.h"

namespace mandibax {
namespace {

// The label named from character `from` (1-based) of the trimmed line on.
std::string_view label_from(const BattleContext& ctx, size_t from) {
    std::string_view line = trim_blanks(ctx.state.currentLine);
    return line.size() >= from ? trim_blanks(line.substr(from - 1)) : std::string_view();
}

}  // namespace

bool label_of_line(const std::string& stored, std::string_view& label) {
    if (stored.size() > kMaxLineText) return false;  // can never run, so never a label
    size_t end = stored.size();
    while (end > 0 && stored[end - 1] == ' ') --end;
    if (end == 0 || stored[end - 1] != ':') return false;
    size_t begin = 0;
    while (begin < end && stored[begin] == ' ') ++begin;
    label = std::string_view(stored).substr(begin, end - 1 - begin);
    return true;
}

int find_label(const Unit& u, std::string_view label) {
    label = trim_blanks(label);
    const ProgramIndex& index = program_index(u);
    if (index.labels.size() <= kFewLabels) {
        for (const auto& [name, line] : index.fewLabels)
            if (equals_lower(label, name)) return line;
        return 0;
    }
    thread_local std::string lowered;
    lowered.assign(label);
    for (char& c : lowered) c = lower_char(c);
    auto found = index.labels.find(std::string_view(lowered));
    return found == index.labels.end() ? 0 : found->second;
}

bool goto_command(BattleContext& ctx) {
    ctx.state.lineRecognized = 1;
    const int k = find_label(ctx.current(), label_from(ctx, 6));
    if (k == 0) return false;
    // The label line runs next and closes every open block.
    ctx.current().lineNumber = static_cast<int16_t>(k);
    return true;
}

bool gosub_command(BattleContext& ctx) {
    ctx.state.lineRecognized = 1;
    Unit& u = ctx.current();
    if (u.gosubDepth < INT16_MAX) ++u.gosubDepth;
    if (u.gosubDepth < 1 || u.gosubDepth > kGosubStackSize) throw LineFailure("return stack full");
    u.gosubStack[u.gosubDepth] = u.lineNumber;
    const std::string_view label = label_from(ctx, 7);
    const int k = find_label(u, label);
    if (k == 0) {
        // The pushed entry stays: a later "return" comes back after this line.
        write_record(ctx, "Subroutine not found! > ", label);
        return false;
    }
    // The line after the label runs next, so open blocks stay open.
    u.lineNumber = static_cast<int16_t>(k + 1);
    write_record(ctx, "Executing Subroutine > ", std::as_const(u.programLines)[k]);
    return true;
}

void return_command(BattleContext& ctx) {
    ctx.state.lineRecognized = 1;
    Unit& u = ctx.current();
    if (u.gosubDepth < 1 || u.gosubDepth > kGosubStackSize) throw LineFailure("return stack empty");
    u.lineNumber = u.gosubStack[u.gosubDepth];
    --u.gosubDepth;
    if (debug_wanted(ctx)) write_record(ctx, ">>> returning to line: ", std::to_string(u.lineNumber));
}

}  // namespace mandibax
