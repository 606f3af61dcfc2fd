#include "interpreter/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace mandibax {
namespace {

// Below this decimal exponent a value is written in exponent form.
constexpr int kSmallestFixedExponent = -5;

void append_exponent(std::string& out, int exponent) {
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    int e = std::abs(exponent);
    if (e < 10) out += '0';
    char buf[8];
    int n = std::snprintf(buf, sizeof buf, "%d", e);
    out.append(buf, static_cast<size_t>(n));
}

}  // namespace

// A table, since every system variable read asks; exact for the digits used.
double whole_number_bound(int digits) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8,
                                         1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};
    if (digits >= 0 && static_cast<size_t>(digits) < std::size(kPowers)) return kPowers[digits];
    return std::pow(10.0, digits);
}

void append_number(std::string& out, double value, LeadingZero zero, int digits) {
    if (!std::isfinite(value) || value == 0.0) {
        out += '0';
        return;
    }
    // Whole numbers that fit the digits, the common case of system variables,
    // need no rounding.
    if (value == std::trunc(value) && std::fabs(value) < whole_number_bound(digits)) {
        char buf[24];
        auto end = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(value)).ptr;
        out.append(buf, end);
        return;
    }
    // Round to the significant digits first; the exponent of the rounded
    // value decides the form (9.9999999999999999 becomes 10).
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, value);
    const char* p = buf;
    if (*p == '-') {
        out += '-';
        ++p;
    }
    char mantissa[40];
    int count = 0;
    for (; *p != 'e'; ++p)
        if (*p != '.') mantissa[count++] = *p;
    int exponent = std::atoi(p + 1);
    while (count > 1 && mantissa[count - 1] == '0') --count;

    if (exponent >= digits || exponent < kSmallestFixedExponent) {
        out += mantissa[0];
        if (count > 1) {
            out += '.';
            out.append(mantissa + 1, static_cast<size_t>(count - 1));
        }
        append_exponent(out, exponent);
        return;
    }
    if (exponent < 0) {
        if (zero == LeadingZero::Keep) out += '0';
        out += '.';
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out.append(mantissa, static_cast<size_t>(count));
        return;
    }
    int whole = exponent + 1;
    for (int i = 0; i < whole; ++i) out += i < count ? mantissa[i] : '0';
    if (count > whole) {
        out += '.';
        out.append(mantissa + whole, static_cast<size_t>(count - whole));
    }
}

std::string format_number(double value, LeadingZero zero, int digits) {
    std::string out;
    append_number(out, value, zero, digits);
    return out;
}

}  // namespace mandibax
