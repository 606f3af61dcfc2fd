#include "interpreter/program_index.h"

#include <memory>

#include "base/text_format.h"
#include "interpreter/flow_control.h"
#include "interpreter/line_prep.h"

namespace mandibax {
namespace {

void make_index(ProgramIndex& index, const ProgramLines& lines) {
    index.labels.clear();
    index.fewLabels.clear();
    std::string lowered;
    for (int k = 1; k <= kLastLabelLine; ++k) {
        std::string_view label;
        if (!label_of_line(lines[k], label)) continue;
        lowered.assign(label);
        for (char& c : lowered) c = lower_char(c);
        // The first line of a name wins.
        if (index.labels.emplace(lowered, k).second && index.labels.size() <= kFewLabels)
            index.fewLabels.emplace_back(lowered, k);
    }
    // Past kFewLabels the list would hold only the first labels, so it is emptied.
    if (index.labels.size() > kFewLabels) index.fewLabels.clear();
    index.nextRunnable.assign(kMaxLines + 1, kMaxLines);
    int16_t next = kMaxLines;
    index.lastRunnable = 0;
    // Walking down, each entry gets the nearest runnable line at or after it, and the first one
    // met is the last runnable line.
    for (int k = kMaxLines - 1; k >= 1; --k) {
        if (!is_skipped_line(lines[k])) {
            next = static_cast<int16_t>(k);
            if (index.lastRunnable == 0) index.lastRunnable = k;
        }
        index.nextRunnable[k] = next;
    }
    index.stamp = lines.stamp();
}

}  // namespace

const ProgramIndex& remake_program_index(const ProgramLines& lines) {
    std::shared_ptr<ProgramIndex>& kept = lines.index();
    if (!kept) kept = std::make_shared<ProgramIndex>();
    make_index(*kept, lines);
    return *kept;
}

}  // namespace mandibax
