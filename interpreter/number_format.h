// Numbers written into program text: system variables, "math" and "cmath"
// results. The general format: no leading blank, at most 15 significant
// digits (7 for single-precision settings), exponent form for very large or
// very small values.
#pragma once

#include <string>

namespace mandibax {

enum class LeadingZero { Omit, Keep };  // ".5" or "0.5"

constexpr int kDoubleDigits = 15;
constexpr int kSingleDigits = 7;

// 10^digits: a whole number below it is written digit for digit.
double whole_number_bound(int digits);

// Appends `value` to `out` in the general format.
void append_number(std::string& out, double value, LeadingZero zero = LeadingZero::Omit,
                   int digits = kDoubleDigits);
std::string format_number(double value, LeadingZero zero = LeadingZero::Omit,
                          int digits = kDoubleDigits);

}  // namespace mandibax
