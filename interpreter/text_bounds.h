// How long a program's texts may grow. A program from another player can
// make a line or a variable double at every step; these bounds keep what one
// click costs in time and memory small, far above anything a real program
// writes (README lists them).
#pragma once

#include <cstddef>

namespace mandibax {

// Characters of a stored program line that can run, of a prepared line (its
// block prefixes and substituted values included) and of a variable's value.
// A line that is or would become longer fails as a line.
constexpr size_t kMaxLineText = 16 * 1024;

// Nesting of parentheses, unary operators and function calls in a "cmath"
// expression; deeper nesting fails the evaluation.
constexpr int kMaxExpressionNesting = 100;

}  // namespace mandibax
