// Number and text helpers shared by every subsystem.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mandibax {

struct BattleContext;

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int64_t round_half_even(double value);
// The same, saturated to the 16-bit range of the records.
int16_t round_to_int16(double value);

// The number at the start of a text, blanks ignored; 0 when there is none.
double leading_number(std::string_view text);

// A number as written into reports: a leading blank in the sign position when
// it is not negative ("5" -> " 5", "-5" -> "-5").
std::string sign_blank(int64_t value);
// Text padded on the right with blanks, or cut, to exactly `width` characters.
std::string fit_field(std::string_view text, size_t width);
// sign_blank(value) fitted to `width`.
std::string number_field(int64_t value, size_t width);

// "Click: " and the click number with its sign blank, padded to seven.
std::string click_label_text(int32_t clicks);

// Appends a play-by-play line for unit `slot`: click label, blank, name,
// event text (which begins with a blank), CR LF.
void append_log_line(BattleContext& ctx, int slot, std::string_view eventText);

// ASCII lower-casing of Windows-1252 bytes as the game does it: A-Z and the
// accented capitals 0xC0..0xDE (except 0xD7) fold to their small forms.
std::string lower_case(std::string_view text);
inline char lower_char(char c) {
    auto u = static_cast<unsigned char>(c);
    if (u >= 'A' && u <= 'Z') return static_cast<char>(u + 32);
    if (u < 0x8A) return c;
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<char>(u + 32);
    if (u == 0x8A || u == 0x8C || u == 0x8E) return static_cast<char>(u + 16);
    if (u == 0x9F) return static_cast<char>(0xFF);
    return c;
}

// Comparisons of a text with a pattern given in lower case, the text folded
// by lower_char as it is compared.
inline bool equals_lower(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (lower_char(text[i]) != lower[i]) return false;
    return true;
}
inline bool starts_with_lower(std::string_view text, std::string_view lower) {
    return text.size() >= lower.size() && equals_lower(text.substr(0, lower.size()), lower);
}
inline bool ends_with_lower(std::string_view text, std::string_view lower) {
    return text.size() >= lower.size() && equals_lower(text.substr(text.size() - lower.size()), lower);
}
inline bool contains_lower(std::string_view text, std::string_view lower) {
    for (size_t i = 0; i + lower.size() <= text.size(); ++i)
        if (equals_lower(text.substr(i, lower.size()), lower)) return true;
    return false;
}

// Blanks (spaces only, never tabs) trimmed from both ends.
inline std::string_view trim_blanks(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    return text.substr(b, e - b);
}

}  // namespace mandibax
