// A program's text run as a unit in a short battle against a sample program:
// line preparation, dispatch, conditions, expressions, variables, scans,
// weapons and the data link all see hostile lines.
#include "editor/program_file.h"
#include "engine/start_sequence.h"
#include "tests/fuzz/fuzz_support.h"

using namespace mandibax;

namespace {
constexpr int kClicks = 200;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string sample = fuzz::sample_program();
    std::string error;
    std::string input = fuzz::scratch_folder() + "/input.ai";
    if (!write_program_file(input, fuzz::as_text(data, size), error)) return 0;
    fuzz::FuzzBattle b;
    b.ctx.settings.clickLimit = kClicks;
    // Two copies of the input share a team's data link with each other.
    b.ctx.state.battleList[0] = input;
    b.ctx.state.battleList[1] = sample;
    b.ctx.state.battleList[2] = input;
    start_battle(b.ctx);
    // A battle that loaded must have run to its click limit or an end.
    if (b.ctx.state.clicks > kClicks) __builtin_trap();
    return 0;
}
