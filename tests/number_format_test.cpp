/*
 * Checks the text that format_number gives for a table of values, and that append_number writes
 * its text after what a string already holds. The expected texts show fifteen significant digits
 * under kDoubleDigits and seven under kSingleDigits. Exponent form starts at 1e15 and is used for
 * 1.5e-6 with a two-digit exponent, while 0.00001 stays plain. Negative zero prints as "0", and
 * the leading-zero setting only decides whether a value below one shows its "0".
 */
#include <gtest/gtest.h>

#include <cmath>

#include "interpreter/number_format.h"

namespace mandibax {
namespace {

// One row of the table: the input, the leading-zero choice, the digit setting and the exact text
// expected.
struct FormatCase {
    double value;
    LeadingZero zero;
    int digits;
    const char* text;
};

TEST(NumberFormat, GeneralFormat) {
    const FormatCase cases[] = {
        {0.25, LeadingZero::Omit, kDoubleDigits, ".25"},
        {0.25, LeadingZero::Keep, kDoubleDigits, "0.25"},
        {-0.25, LeadingZero::Omit, kDoubleDigits, "-.25"},
        {-0.5, LeadingZero::Keep, kDoubleDigits, "-0.5"},
        {2500, LeadingZero::Omit, kDoubleDigits, "2500"},
        {-3, LeadingZero::Omit, kDoubleDigits, "-3"},
        {100, LeadingZero::Keep, kDoubleDigits, "100"},
        {2.5, LeadingZero::Omit, kDoubleDigits, "2.5"},
        {0.0, LeadingZero::Keep, kDoubleDigits, "0"},
        {-0.0, LeadingZero::Omit, kDoubleDigits, "0"},
        {std::sqrt(2.0), LeadingZero::Keep, kDoubleDigits, "1.4142135623731"},
        {1.0 / 3, LeadingZero::Keep, kDoubleDigits, "0.333333333333333"},
        {0.1 + 0.2, LeadingZero::Keep, kDoubleDigits, "0.3"},
        {9.9999999999999999, LeadingZero::Omit, kDoubleDigits, "10"},
        {123456789012345.0, LeadingZero::Omit, kDoubleDigits, "123456789012345"},
        {1e15, LeadingZero::Omit, kDoubleDigits, "1E+15"},
        {-1234567890123456.0, LeadingZero::Omit, kDoubleDigits, "-1.23456789012346E+15"},
        {1e100, LeadingZero::Omit, kDoubleDigits, "1E+100"},
        {0.00001, LeadingZero::Omit, kDoubleDigits, ".00001"},
        {0.00001, LeadingZero::Keep, kDoubleDigits, "0.00001"},
        {1.5e-6, LeadingZero::Keep, kDoubleDigits, "1.5E-06"},
        // Single-precision settings: the float nearest .9 still reads .9.
        {static_cast<double>(0.9f), LeadingZero::Omit, kSingleDigits, ".9"},
        {static_cast<double>(0.9f), LeadingZero::Omit, kDoubleDigits, ".899999976158142"},
        {12345678.0, LeadingZero::Omit, kSingleDigits, "1.234568E+07"},
    };
    // Streaming c.value into the failure message shows which row failed.
    for (const FormatCase& c : cases)
        EXPECT_EQ(format_number(c.value, c.zero, c.digits), c.text) << c.value;
}

TEST(NumberFormat, AppendsToExistingText) {
    std::string out = "x=";
    // Called without a zero choice or digit count, append_number gives "-.75", so it omits the
    // leading zero and keeps the "x=" already in the string.
    append_number(out, -0.75);
    EXPECT_EQ(out, "x=-.75");
}

}  // namespace
}  // namespace mandibax
