// A run-time failure of a program line (division by zero in "math", an
// arithmetic overflow, ...). The dispatcher catches it, abandons the line,
// writes its fatal-error record in debug mode, and the unit goes on. It never
// leaves the interpreter.
#pragma once

#include <exception>

namespace mandibax {

class LineFailure : public std::exception {
public:
    const char* what() const noexcept override { return "program line failed"; }
};

}  // namespace mandibax
