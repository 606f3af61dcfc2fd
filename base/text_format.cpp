/*
 * Rounding, number reading and fixed-width text helpers used to build report columns and the
 * battle log. The rounding pair turns doubles into record integers, leading_number pulls a number
 * out of loose text, and sign_blank, fit_field and number_field compose into the fixed columns
 * that click_label_text and append_log_line write.
 */
#include "base/text_format.h"

#include <cmath>
#include <limits>

#include "base/battle_context.h"

namespace mandibax {

int64_t round_half_even(double value) {
    if (!std::isfinite(value)) return 0;
    // Values past about ±9.2e18 are saturated here because casting a double outside the int64_t
    // range is undefined; 9.2e18 lies just below 2^63, so anything that passes this test converts.
    if (value >= 9.2e18) return std::numeric_limits<int64_t>::max();
    if (value <= -9.2e18) return std::numeric_limits<int64_t>::min();
    // nearbyint follows the current floating-point rounding mode, so the half-even result holds
    // only while that mode is left at round-to-nearest.
    return static_cast<int64_t>(std::nearbyint(value));  // default mode: to nearest even
}

int16_t round_to_int16(double value) {
    int64_t r = round_half_even(value);
    if (r > INT16_MAX) return INT16_MAX;
    if (r < INT16_MIN) return INT16_MIN;
    return static_cast<int16_t>(r);
}

double leading_number(std::string_view text) {
    // The usual text, a sign and up to 15 digits and nothing else, read at
    // once: it reads below as exactly this whole number.
    {
        // At most 15 digits keep the int64_t accumulator far from overflow and the double exact; a
        // lone sign fails the size test and goes to the general reader.
        const bool sign = !text.empty() && (text[0] == '-' || text[0] == '+');
        const size_t from = sign ? 1 : 0;
        if (text.size() > from && text.size() - from <= 15) {
            int64_t whole = 0;
            size_t k = from;
            for (; k < text.size() && text[k] >= '0' && text[k] <= '9'; ++k) whole = whole * 10 + (text[k] - '0');
            if (k == text.size()) {
                const double value = static_cast<double>(whole);
                return text[0] == '-' ? -value : value;
            }
        }
    }
    std::string digits;
    size_t i = 0;
    auto skip = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' ||
                                   text[i] == '\r'))
            ++i;
    };
    // take appends characters matching pred to digits and skips blanks before and between them, so
    // "1 2 3" reads as 123; it reports whether any character was taken.
    auto take = [&](auto pred) {
        bool any = false;
        for (skip(); i < text.size() && pred(text[i]); skip()) {
            digits += text[i++];
            any = true;
        }
        return any;
    };
    auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
    skip();
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) digits += text[i++];
    bool whole = take(is_digit);
    bool fraction = false;
    skip();
    if (i < text.size() && text[i] == '.') {
        digits += text[i++];
        fraction = take(is_digit);
    }
    if (!whole && !fraction) return 0.0;
    skip();
    // A D exponent marker is accepted like E and written as 'e' for strtod; if no digits follow,
    // digits and i are restored, so "5e" reads as 5.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        size_t mark = i;
        std::string saved = digits;
        digits += 'e';
        ++i;
        skip();
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) digits += text[i++];
        if (!take(is_digit)) {
            digits = saved;
            i = mark;
        }
    }
    // Whole numbers of up to 15 digits, the usual case, are exact in a double
    // and need no trip through strtod.
    size_t first = digits[0] == '+' || digits[0] == '-' ? 1 : 0;
    if (digits.size() - first <= 15 &&
        digits.find_first_not_of("0123456789", first) == std::string::npos) {
        int64_t whole = 0;
        for (size_t k = first; k < digits.size(); ++k) whole = whole * 10 + (digits[k] - '0');
        double value = static_cast<double>(whole);
        return digits[0] == '-' ? -value : value;
    }
    // digits holds only the collected number, so strtod sees nothing after it; an overflowing
    // result such as "1e999" gives infinity and is returned as 0.
    double value = std::strtod(digits.c_str(), nullptr);
    return std::isfinite(value) ? value : 0.0;
}

std::string sign_blank(int64_t value) {
    return value >= 0 ? " " + std::to_string(value) : std::to_string(value);
}

std::string fit_field(std::string_view text, size_t width) {
    // substr cuts to width and resize pads with blanks, so "abc" at width 5 is "abc  " and
    // "-123456" at width 3 is "-12".
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

std::string number_field(int64_t value, size_t width) { return fit_field(sign_blank(value), width); }

// Example: 42 gives "Click: " then " 42" and four blanks, 14 characters in all.
std::string click_label_text(int32_t clicks) { return "Click: " + number_field(clicks, 7); }

void append_log_line(BattleContext& ctx, int slot, std::string_view eventText) {
    // The stored click label is used, not one made from the current count, so the label must be up
    // to date before this call.
    std::string& s = ctx.state.summary;
    s += ctx.state.clickLabel;
    s += ' ';
    s += ctx.units[slot].name;
    s += eventText;
    s += "\r\n";
}

std::string lower_case(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = lower_char(c);
    return out;
}

}  // namespace mandibax
