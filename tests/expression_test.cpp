/*
 * Checks evaluate_expression, which reads a text expression, may draw from a BattleRandom, and
 * writes its result into an out parameter. Each value test starts a fresh BattleRandom and presets
 * the output to 12345, so a stale value cannot pass as a result. The failure test checks both the
 * returned status and that 12345 is still there, showing a failed evaluation leaves the output
 * untouched. Failures are Invalid or LineFailure, depending on the case.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "interpreter/expression.h"

namespace mandibax {
namespace {

// One expression and the number it must evaluate to.
struct ValueCase {
    const char* text;
    double value;
};

// Takes a half-open range of cases so each test can pass a plain array. ASSERT_EQ only returns
// from this helper, so the remaining cases and the caller still run. The 1e-12 tolerance allows
// for floating results such as sqrt(2).
void expect_values(const ValueCase* begin, const ValueCase* end) {
    for (const ValueCase* c = begin; c != end; ++c) {
        BattleRandom random;
        double v = 12345;
        ASSERT_EQ(evaluate_expression(c->text, random, v), EvalStatus::Ok) << c->text;
        EXPECT_NEAR(v, c->value, 1e-12) << c->text;
    }
}

// Left associativity of "^" is what makes "2^3^2" give (2^3)^2 = 64 instead of 2^9 = 512. True
// comparisons give -1, so "1 + 1 = 2" is (2 = 2), which is -1.
TEST(Expression, PrecedenceAndAssociativity) {
    const ValueCase cases[] = {
        {"2^3^2", 64},          // "^" is left-associative
        {"-2^2", -4},           // unary minus takes the power as its operand
        {"2^-1", 0.5},
        {"2 * -3", -6},
        {"2--3", 5},
        {"2 + 3 * 4", 14},
        {"(2 + 3) * 4", 20},
        {"10 - 4 - 3", 3},
        {"64 / 4 / 2", 8},
        {"8 \\ 2 * 2", 2},      // "*" binds stronger than "\"
        {"10 \\ 3 mod 2", 1},   // "\" binds stronger than "mod"
        {"1 + 7 mod 4", 4},     // "mod" binds stronger than "+"
        {"1 + 1 = 2", -1},      // "+" binds stronger than "="
        {"1 or 2 and 0", 1},    // "and" stronger than "or"
        {"1 xor 1 or 1", 0},    // "or" stronger than "xor"
        {"1 imp 0 eqv 0", -1},  // "eqv" stronger than "imp"
        {"not 1 = 2", -1},      // "not" takes a comparison as its operand
        {"not 1 and 0", 0},     // ... but not "and"
        {"2 ^ 0.5", std::sqrt(2.0)},
    };
    expect_values(std::begin(cases), std::end(cases));
}

TEST(Expression, WholeNumberOperatorsRoundHalfToEvenAndKeepSigns) {
    const ValueCase cases[] = {
        {"7 mod -3", 1},  {"-7 mod 3", -1}, {"-7 \\ 2", -3}, {"7 \\ -2", -3},
        {"7.5 \\ 2", 4},  {"6.5 \\ 2", 3},  {"5.5 mod 4", 2}, {"2.5 and 3", 2},
        {"3.5 or 0", 4},
    };
    expect_values(std::begin(cases), std::end(cases));
}

// True is -1, with all bits set, so comparisons combine with the bitwise "and": -1 and -1 gives
// -1.
TEST(Expression, ComparisonsGiveMinusOneOrZero) {
    const ValueCase cases[] = {
        {"3 > 2", -1}, {"3 < 2", 0},  {"2 = 2", -1},  {"2 <> 2", 0},   {"2 <> 3", -1},
        {"2 <= 2", -1}, {"3 >= 4", 0}, {"4 >= 4", -1}, {"1 = 1 and 2 = 2", -1},
    };
    expect_values(std::begin(cases), std::end(cases));
}

// The operators work on two's complement integers. "not 5" is -6. "5 eqv 3" is not(5 xor 3), which
// is not 6, giving -7. "5 imp 3" is (not 5) or 3, which is -6 or 3, giving -5.
TEST(Expression, BitwiseOperators) {
    const ValueCase cases[] = {
        {"12 and 10", 8}, {"12 or 10", 14}, {"12 xor 10", 6}, {"not 0", -1},
        {"not 5", -6},    {"5 eqv 3", -7},  {"5 imp 3", -5},  {"0 imp 0", -1},
    };
    expect_values(std::begin(cases), std::end(cases));
}

// "fix" truncates toward zero while "int" floors, so -2.5 gives -2 and -3. Tabs, CR and LF count
// as spaces.
TEST(Expression, FunctionsAndNumbers) {
    const double pi = std::acos(-1.0);
    const ValueCase cases[] = {
        {"abs(-3)", 3},       {"atn(1)", pi / 4},      {"cos(0)", 1},     {"exp(1)", std::exp(1.0)},
        {"fix(-2.5)", -2},    {"int(-2.5)", -3},       {"log(exp(2))", 2}, {"sgn(-4)", -1},
        {"sgn(0)", 0},        {"sgn(0.1)", 1},         {"sin(0)", 0},     {"sqr(16)", 4},
        {"tan(0)", 0},        {"abs(2 - 5) * 2", 6},
        {"1.2.3 + 1", 2.2},   // a run with two points reads up to the second
        {".5 * 2", 1},        {"1\t+\r\n2", 3},
    };
    expect_values(std::begin(cases), std::end(cases));
}

TEST(Expression, Failures) {
    struct FailCase {
        const char* text;
        EvalStatus status;
    };
    const FailCase cases[] = {
        {"", EvalStatus::Invalid},
        {"5 / 0", EvalStatus::Invalid},
        {"5 \\ 0", EvalStatus::Invalid},
        {"log(0)", EvalStatus::Invalid},
        {"log(-1)", EvalStatus::Invalid},
        {"sqr(-1)", EvalStatus::Invalid},
        {"exp(1000)", EvalStatus::Invalid},     // a function overflows
        {"foo(1)", EvalStatus::Invalid},         // no such function
        {"foo(5 mod 0)", EvalStatus::Invalid},   // ... found before its argument runs
        {"x", EvalStatus::Invalid},
        {"abs 3", EvalStatus::Invalid},          // a function needs "("
        {"(1 + 2", EvalStatus::Invalid},
        {"sqr(4", EvalStatus::Invalid},
        {")", EvalStatus::Invalid},
        {"1 2", EvalStatus::Invalid},            // tokens left over
        {"1e5", EvalStatus::Invalid},            // no exponent notation
        {"1 +", EvalStatus::Invalid},
        {"3 >> 2", EvalStatus::Invalid},
        {"1 =< 2", EvalStatus::Invalid},
        {"and 1", EvalStatus::Invalid},
        {"2 # 3", EvalStatus::Invalid},
        {"5 mod 0", EvalStatus::LineFailure},
        {"5 mod 0.4", EvalStatus::LineFailure},  // divisor rounds to 0
        {"5 \\ 0.4", EvalStatus::LineFailure},
        {"3000000000 and 1", EvalStatus::LineFailure},
        {"not 3000000000", EvalStatus::LineFailure},
        {"-2147483648 \\ -1", EvalStatus::LineFailure},
        {"(-8) ^ (1 / 3)", EvalStatus::LineFailure},  // undefined power
        {"0 ^ -1", EvalStatus::LineFailure},
        {"10 ^ 200 * 10 ^ 200", EvalStatus::LineFailure},
    };
    // Checking that v is still 12345 shows the output is written only on success.
    for (const FailCase& c : cases) {
        BattleRandom random;
        double v = 12345;
        EXPECT_EQ(evaluate_expression(c.text, random, v), c.status) << c.text;
        EXPECT_EQ(v, 12345) << c.text;
    }
}

// A positive argument draws the next value and 0 repeats the last draw. A negative argument gives
// a value in [0, 1) that depends only on the argument.
TEST(Expression, RndDrawsNextRepeatsLastAndIsFixedForNegativeArguments) {
    BattleRandom random, reference;
    // Equal seeds let the reference predict each draw.
    random.seed(77);
    reference.seed(77);
    double v = 0;
    ASSERT_EQ(evaluate_expression("rnd(1)", random, v), EvalStatus::Ok);
    EXPECT_EQ(v, reference.next());
    ASSERT_EQ(evaluate_expression("rnd(5)", random, v), EvalStatus::Ok);
    double second = reference.next();
    EXPECT_EQ(v, second);
    ASSERT_EQ(evaluate_expression("rnd(0)", random, v), EvalStatus::Ok);
    EXPECT_EQ(v, second);

    double a = 0, b = 0, c = 0;
    ASSERT_EQ(evaluate_expression("rnd(-3)", random, a), EvalStatus::Ok);
    // Advancing the generator between the two rnd(-3) calls shows their result does not depend on
    // its position.
    random.next();
    ASSERT_EQ(evaluate_expression("rnd(-3)", random, b), EvalStatus::Ok);
    ASSERT_EQ(evaluate_expression("rnd(-4)", random, c), EvalStatus::Ok);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_GE(a, 0.0);
    EXPECT_LT(a, 1.0);
}

}  // namespace
}  // namespace mandibax
