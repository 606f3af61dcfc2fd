#include "base/program_lines.h"

#include <atomic>

namespace mandibax {

uint64_t ProgramLines::next_stamp() {
    // Battles may run on several threads; stamps must never repeat.
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace mandibax
