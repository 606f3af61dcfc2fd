// A run-time failure of one program line. Whatever a command throws ends the
// dispatch of that line only; the unit goes on with its next line.
#pragma once

#include <cstdint>
#include <stdexcept>

namespace mandibax {

struct LineFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The records hold 16-bit numbers; a result that does not fit is a failure of
// the line, as an overflow was in the game's own arithmetic.
inline int16_t checked16(long long value) {
    if (value < INT16_MIN || value > INT16_MAX) throw LineFailure("16-bit overflow");
    return static_cast<int16_t>(value);
}

}  // namespace mandibax
