/*
 * Turns an expression text into a double using a recursive-descent parser that reads one token
 * ahead. advance() fills tok_, number_ and name_. expression() climbs the strength levels one at a
 * time, then hands off to power() and primary(), and primary() nests back into expression() for
 * parentheses, "not" and function arguments. Any error throws a Failure, which evaluate_expression
 * catches and turns into a status. The rnd function draws from, and may reseed, the caller's
 * BattleRandom.
 */
#include "interpreter/expression.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>

#include "base/text_format.h"
#include "interpreter/text_bounds.h"

namespace mandibax {
namespace {

// Binding strengths, weakest first. Strength 11 is unary minus and "^",
// whose right operand is a primary (strength 12).
enum Strength {
    // The values must stay consecutive: expression() steps up one level at a time, and
    // binary_strength is compared with ==. Comparisons sit below sums, so 1+1=2 parses as (1+1)=2
    // and gives -1.
    kImp = 1, kEqv, kXor, kOr, kAnd, kCompare, kSum, kMod, kIntDiv, kProduct, kPower,
};

enum class Tok {
    End, Number, Name, Bad,
    Plus, Minus, Star, Slash, Backslash, Caret, LParen, RParen,
    Eq, Lt, Gt, Ne, Le, Ge,
    Imp, Eqv, Xor, Or, And, Mod, Not,
};

struct Failure {
    EvalStatus status;
};

// Caught only in evaluate_expression. Invalid covers malformed text and domain errors, while
// LineFailure covers overflow of the 32-bit whole range and non-finite real arithmetic.
[[noreturn]] void fail(EvalStatus status) { throw Failure{status}; }

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

// The match is case-sensitive, so "AND" becomes a Name. In operator position that ends the operand
// loop and run() fails with Invalid; in operand position functionOf rejects it.
Tok operator_word(std::string_view name) {
    struct Word { const char* text; Tok tok; };
    static constexpr Word kWords[] = {
        {"and", Tok::And}, {"or", Tok::Or},   {"xor", Tok::Xor}, {"eqv", Tok::Eqv},
        {"imp", Tok::Imp}, {"mod", Tok::Mod}, {"not", Tok::Not},
    };
    for (const Word& w : kWords)
        if (name == w.text) return w.tok;
    return Tok::Name;
}

// Strength of a two-operand operator, 0 for any other token.
int binary_strength(Tok t) {
    switch (t) {
        case Tok::Imp: return kImp;
        case Tok::Eqv: return kEqv;
        case Tok::Xor: return kXor;
        case Tok::Or: return kOr;
        case Tok::And: return kAnd;
        case Tok::Eq: case Tok::Lt: case Tok::Gt: case Tok::Ne: case Tok::Le: case Tok::Ge:
            return kCompare;
        case Tok::Plus: case Tok::Minus: return kSum;
        case Tok::Mod: return kMod;
        case Tok::Backslash: return kIntDiv;
        case Tok::Star: case Tok::Slash: return kProduct;
        default: return 0;
    }
}

// Whole-number operands: rounded half to even, and they must fit 32 bits.
int32_t whole_number(double v) {
    // For example, 2147483647.6 rounds to 2147483648, which is above the int32 maximum, so the
    // line fails.
    int64_t r = round_half_even(v);
    if (r > std::numeric_limits<int32_t>::max() || r < std::numeric_limits<int32_t>::min())
        fail(EvalStatus::LineFailure);
    return static_cast<int32_t>(r);
}

double whole_result(int64_t r) {
    if (r > std::numeric_limits<int32_t>::max() || r < std::numeric_limits<int32_t>::min())
        fail(EvalStatus::LineFailure);
    return static_cast<double>(r);
}

// Real arithmetic that overflows or is undefined fails the line.
double checked_real(double v) {
    if (!std::isfinite(v)) fail(EvalStatus::LineFailure);
    return v;
}

// True is -1 (all bits set), so the bitwise operators also act as logic: not -1 is 0, and -1 and 0
// is 0.
double truth(bool b) { return b ? -1.0 : 0.0; }

class Parser {
public:
    Parser(std::string_view text, BattleRandom& random) : text_(text), random_(random) {}

    double run() {
        advance();
        double v = expression(kImp);
        if (tok_ != Tok::End) fail(EvalStatus::Invalid);
        return v;
    }

private:
    void advance() {
        while (pos_ < text_.size() && is_blank(text_[pos_])) ++pos_;
        if (pos_ >= text_.size()) {
            tok_ = Tok::End;
            return;
        }
        size_t start = pos_;
        char c = text_[pos_];
        // Digits and dots are taken greedily, so a run such as "1.2.3" reaches leading_number as
        // one span. A letter right after a number starts a new token, so "2x" fails at run() with
        // Invalid.
        if (is_digit(c) || c == '.') {
            while (pos_ < text_.size() && (is_digit(text_[pos_]) || text_[pos_] == '.')) ++pos_;
            number_ = leading_number(text_.substr(start, pos_ - start));
            tok_ = Tok::Number;
            return;
        }
        if (is_letter(c)) {
            while (pos_ < text_.size() && (is_letter(text_[pos_]) || is_digit(text_[pos_]))) ++pos_;
            name_ = text_.substr(start, pos_ - start);
            tok_ = operator_word(name_);
            return;
        }
        ++pos_;
        // pos_ is already past c, so n is the following character, or '\0' at the end of the text.
        char n = pos_ < text_.size() ? text_[pos_] : '\0';
        switch (c) {
            case '+': tok_ = Tok::Plus; return;
            case '-': tok_ = Tok::Minus; return;
            case '*': tok_ = Tok::Star; return;
            case '/': tok_ = Tok::Slash; return;
            case '\\': tok_ = Tok::Backslash; return;
            case '^': tok_ = Tok::Caret; return;
            case '(': tok_ = Tok::LParen; return;
            case ')': tok_ = Tok::RParen; return;
            case '=': tok_ = Tok::Eq; return;
            case '<':
                // "<>" gives Ne and "<=" gives Le. "=<" instead lexes as Eq then Lt, and Lt cannot
                // start an operand, so it fails.
                if (n == '=' || n == '>') {
                    ++pos_;
                    tok_ = n == '=' ? Tok::Le : Tok::Ne;
                } else {
                    tok_ = Tok::Lt;
                }
                return;
            case '>':
                if (n == '=' || n == '>') {
                    ++pos_;
                    tok_ = n == '=' ? Tok::Ge : Tok::Bad;  // ">>" fits no rule
                } else {
                    tok_ = Tok::Gt;
                }
                return;
            default: tok_ = Tok::Bad; return;
        }
    }

    void expect(Tok t) {
        if (tok_ != t) fail(EvalStatus::Invalid);
        advance();
    }

    // Left-associative two-operand operators of one strength and above.
    double expression(int strength) {
        // In 1+2*3, the kSum level takes 1, sees Plus, and asks the kMod level for its right side;
        // that level descends to kProduct, which returns 2*3=6, so the result is 7.
        if (strength >= kPower) return power();
        double lhs = expression(strength + 1);
        while (binary_strength(tok_) == strength) {
            Tok op = tok_;
            advance();
            double rhs = expression(strength + 1);
            lhs = apply(op, lhs, rhs);
        }
        return lhs;
    }

    // Primary, then any number of "^" with a primary on the right: 2^3^2 is 64.
    double power() {
        double base = primary();
        while (tok_ == Tok::Caret) {
            advance();
            // The exponent is a primary, so a sign is allowed there: 2^-1 is 0.5, and 2^-3^2 is
            // 2^-(3^2).
            double exponent = primary();
            base = checked_real(std::pow(base, exponent));
        }
        return base;
    }

    // Everything that nests (parentheses, unary operators, function calls)
    // passes here, so counting here keeps deep nesting off the stack.
    struct Nesting {
        explicit Nesting(int& depth) : depth_(depth) {
            if (++depth_ > kMaxExpressionNesting) fail(EvalStatus::Invalid);
        }
        ~Nesting() { --depth_; }
        int& depth_;
    };

    double primary() {
        // Each nested primary raises depth_ until it returns. The destructor lowers it again even
        // when fail() throws through it.
        Nesting nesting(depth_);
        switch (tok_) {
            case Tok::Number: {
                double v = number_;
                advance();
                return v;
            }
            case Tok::Minus:  // its operand may hold "^": -2^2 is -4
                advance();
                return -power();
            case Tok::Not: {
                advance();
                // The operand is read at comparison strength, so "not a = b" negates the whole
                // comparison. It is then rounded to a whole number first: not 0 is -1, and not 2.6
                // is ~3, which is -4.
                return static_cast<double>(~whole_number(expression(kCompare)));
            }
            case Tok::LParen: {
                advance();
                double v = expression(kImp);
                expect(Tok::RParen);
                return v;
            }
            case Tok::Name: return functionCall();
            default: fail(EvalStatus::Invalid);
        }
    }

    enum class Fn { Abs, Atn, Cos, Exp, Fix, Int, Log, Rnd, Sgn, Sin, Sqr, Tan };

    // An unknown name fails before its argument is evaluated.
    static Fn functionOf(std::string_view name) {
        static constexpr std::string_view kNames[] = {"abs", "atn", "cos", "exp", "fix", "int",
                                                      "log", "rnd", "sgn", "sin", "sqr", "tan"};
        // The cast depends on kNames following the order of Fn exactly.
        for (size_t i = 0; i < std::size(kNames); ++i)
            if (name == kNames[i]) return static_cast<Fn>(i);
        fail(EvalStatus::Invalid);
    }

    double functionCall() {
        Fn fn = functionOf(name_);
        advance();
        expect(Tok::LParen);
        // The parentheses are required, so "abs 3" fails with Invalid.
        double arg = expression(kImp);
        expect(Tok::RParen);
        double r = function(fn, arg);
        // Function results that are not finite, such as exp(1000), fail with Invalid, whereas
        // overflow in an operator fails with LineFailure.
        if (!std::isfinite(r)) fail(EvalStatus::Invalid);
        return r;
    }

    double function(Fn fn, double x) {
        switch (fn) {
            case Fn::Abs: return std::fabs(x);
            case Fn::Atn: return std::atan(x);
            case Fn::Cos: return std::cos(x);
            case Fn::Exp: return std::exp(x);
            case Fn::Fix: return std::trunc(x);
            case Fn::Int: return std::floor(x);
            case Fn::Log:
                if (x <= 0) fail(EvalStatus::Invalid);
                return std::log(x);
            case Fn::Rnd: return rnd(x);
            case Fn::Sgn: return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0);
            case Fn::Sin: return std::sin(x);
            case Fn::Sqr:
                if (x < 0) fail(EvalStatus::Invalid);
                return std::sqrt(x);
            case Fn::Tan: return std::tan(x);
        }
        fail(EvalStatus::Invalid);
    }

    // Negative: the same number for the same argument (the generator is
    // reseeded from it); 0: the number drawn last; positive: the next one.
    double rnd(double x) {
        // The raw bits of x become the seed, so the same negative argument always gives the same
        // draw.
        if (x < 0) {
            uint64_t bits;
            std::memcpy(&bits, &x, sizeof bits);
            random_.seed(bits);
            return random_.next();
        }
        if (x == 0) return random_.last();
        return random_.next();
    }

    static double apply(Tok op, double a, double b) {
        switch (op) {
            case Tok::Plus: return checked_real(a + b);
            case Tok::Minus: return checked_real(a - b);
            case Tok::Star: return checked_real(a * b);
            case Tok::Slash:
                if (b == 0) fail(EvalStatus::Invalid);
                return checked_real(a / b);
            case Tok::Backslash: {
                // b is tested before rounding. A divisor such as 0.4 rounds to 0, so the y check
                // fails the line instead. The quotient truncates toward zero: 7\2 is 3 and -7\2 is
                // -3.
                if (b == 0) fail(EvalStatus::Invalid);
                int64_t x = whole_number(a), y = whole_number(b);
                if (y == 0) fail(EvalStatus::LineFailure);
                return whole_result(x / y);
            }
            case Tok::Mod: {
                int64_t x = whole_number(a), y = whole_number(b);
                // The remainder takes the sign of the dividend: -7 mod 2 is -1, and 7.5 mod 2
                // rounds to 8 mod 2, which is 0.
                if (y == 0) fail(EvalStatus::LineFailure);
                return whole_result(x % y);
            }
            case Tok::Eq: return truth(a == b);
            case Tok::Lt: return truth(a < b);
            case Tok::Gt: return truth(a > b);
            case Tok::Ne: return truth(a != b);
            case Tok::Le: return truth(a <= b);
            case Tok::Ge: return truth(a >= b);
            // These results stay within the int32 range and are widened to double on return.
            case Tok::And: return whole_number(a) & whole_number(b);
            case Tok::Or: return whole_number(a) | whole_number(b);
            case Tok::Xor: return whole_number(a) ^ whole_number(b);
            case Tok::Eqv: return ~(whole_number(a) ^ whole_number(b));
            case Tok::Imp: return ~whole_number(a) | whole_number(b);
            default: fail(EvalStatus::Invalid);
        }
    }

    std::string_view text_;
    BattleRandom& random_;
    size_t pos_ = 0;
    Tok tok_ = Tok::End;
    double number_ = 0;
    std::string_view name_;
    int depth_ = 0;
};

}  // namespace

// value is written only when the whole text parses. On failure it keeps its old content, though
// random draws made before the failure remain used.
EvalStatus evaluate_expression(std::string_view text, BattleRandom& random, double& value) {
    try {
        value = Parser(text, random).run();
        return EvalStatus::Ok;
    } catch (const Failure& f) {
        return f.status;
    }
}

}  // namespace mandibax
