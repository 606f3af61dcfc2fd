// A run-time failure of one program line (division by zero in "math", an
// arithmetic overflow, a move off the grid ...). The dispatcher catches it,
// abandons the line, writes its fatal-error record in debug mode, and the unit
// goes on with its next line. It never leaves the interpreter.
#pragma once

#include <cstdint>
#include <stdexcept>

namespace mandibax {

struct LineFailure : std::runtime_error {
    LineFailure() : std::runtime_error("program line failed") {}
    using std::runtime_error::runtime_error;
};

// The records hold 16-bit numbers; a result that does not fit is a failure of
// the line, as an overflow was in the game's own arithmetic.
inline int16_t checked16(long long value) {
    if (value < INT16_MIN || value > INT16_MAX) throw LineFailure("16-bit overflow");
    return static_cast<int16_t>(value);
}

}  // namespace mandibax
