/*
 * Checks the text helpers against fixed tables: half-to-even rounding with clamping, reading the
 * leading number of a string, sign-blank and fixed-width fields, log-line assembly, Windows-1252
 * lower-casing and blank trimming. Each table row prints its input on failure, so the failing case
 * is named.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "base/battle_context.h"
#include "base/text_format.h"

namespace mandibax {
namespace {

TEST(RoundHalfEven, Table) {
    // Ties go to the even neighbour on both sides of zero, so 2.5 gives 2 and -3.5 gives -4; 51/13
    // is about 3.92 and rounds to 4, and 1e300 clamps to INT64_MAX.
    const struct { double in; int64_t out; } cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2},
        {51.0 / 13.0, 4}, {-0.4, 0}, {1e300, INT64_MAX},
    };
    for (const auto& c : cases) EXPECT_EQ(round_half_even(c.in), c.out) << c.in;
    EXPECT_EQ(round_to_int16(40000.0), INT16_MAX);
    EXPECT_EQ(round_to_int16(-40000.0), INT16_MIN);
}

TEST(LeadingNumber, Table) {
    // Blanks inside the number are skipped, so "1 2" reads 12, and an exponent with no digits is
    // dropped, so "1e" reads 1.
    const struct { const char* in; double out; } cases[] = {
        {"42", 42}, {"  42abc", 42}, {"-7", -7}, {"3.5x", 3.5}, {".25", 0.25},
        {"abc", 0}, {"", 0}, {"1 2", 12}, {"1e3", 1000}, {"1e", 1}, {"+5", 5}, {"-", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(leading_number(c.in), c.out) << c.in;
}

// Whole numbers skip strtod; both ways must give the very same double,
// sign of zero and long digit runs included.
TEST(LeadingNumber, WholeNumbersMatchStrtodBitForBit) {
    // The cases include digit runs longer than a double holds exactly, and -0, whose sign only
    // signbit can see because -0.0 compares equal to 0.0.
    const char* cases[] = {"0", "-0", "+0", "007", "-12", "999999999999999", "-999999999999999",
                           "1234567890123456", "98765432109876543210", "-1234567890123456789"};
    for (const char* c : cases) {
        double expected = std::strtod(c, nullptr);
        double got = leading_number(c);
        EXPECT_EQ(got, expected) << c;
        EXPECT_EQ(std::signbit(got), std::signbit(expected)) << c;
    }
}

TEST(NumberFields, SignBlankAndWidth) {
    EXPECT_EQ(sign_blank(5), " 5");
    EXPECT_EQ(sign_blank(-5), "-5");
    // Short values are padded on the right to the width, and long ones are cut, so -123456 keeps
    // its first five characters.
    EXPECT_EQ(number_field(5, 5), " 5   ");
    EXPECT_EQ(number_field(-123456, 5), "-1234");
    EXPECT_EQ(fit_field("Zibbit", 3), "Zib");
}

TEST(LogLine, ClickLabelNameAndEventText) {
    BattleContext ctx;
    // The label keeps its own trailing blanks and gains one more before the name, and the line
    // ends in \r\n.
    ctx.state.clickLabel = "Click:  12    ";
    ctx.units[3].name = "AI #03";
    append_log_line(ctx, 3, " runs out of fuel and sputters to a stop awaiting possible doom!");
    EXPECT_EQ(ctx.state.summary,
              "Click:  12     AI #03 runs out of fuel and sputters to a stop awaiting possible doom!\r\n");
}

TEST(LowerCase, Windows1252Capitals) {
    EXPECT_EQ(lower_case("MOVE Forward"), "move forward");
    // 0xC9 lowers to 0xE9, while 0xD7 stays as it is even though it lies in the capital range.
    EXPECT_EQ(lower_case("\xC9t\xC9"), "\xE9t\xE9");
    EXPECT_EQ(lower_case("\xD7"), "\xD7");
}

TEST(TrimBlanks, TabsStay) {
    EXPECT_EQ(trim_blanks("  a b  "), "a b");
    // Only spaces are trimmed, so a leading tab survives.
    EXPECT_EQ(trim_blanks("\tx "), "\tx");
    EXPECT_EQ(trim_blanks("   "), "");
}

}  // namespace
}  // namespace mandibax
