/*
 * Converts between Windows-1252 bytes and UTF-8. Only the bytes 0x80..0x9F differ from their
 * Latin-1 code points, so code_point and byte_for map those through one 32-entry table and pass
 * every other byte through unchanged. decode_one checks one UTF-8 sequence at a time for
 * is_valid_utf8 and utf8_to_windows1252, and append_utf8 encodes for windows1252_to_utf8.
 */
#include "base/windows1252.h"

#include <array>

namespace mandibax {
namespace {

// Code points of the bytes 0x80..0x9F.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t code_point(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
    return byte;
}

bool byte_for(char32_t cp, unsigned char& byte) {
    // ASCII and 0xA0..0xFF are their own bytes; any other code point is found only by a linear
    // search of the table, whose index i gives the byte 0x80 + i.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        byte = static_cast<unsigned char>(cp);
        return true;
    }
    for (size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == cp) {
            byte = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    return false;
}

// Decodes one UTF-8 sequence at `i`; its length, or 0 when it is not valid.
size_t decode_one(std::string_view text, size_t i, char32_t& cp) {
    auto b = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = b(i);
    size_t length;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // Overlong forms, values past 0x10FFFF and UTF-16 surrogates are refused; example: C3 A9 gives
    // (0x03 << 6) | 0x29 = 0xE9, not below 0x80, so length 2 is returned.
    static constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

void append_utf8(std::string& out, char32_t cp) {
    // Every value code_point returns is below 0x10000, so one to three bytes always suffice.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

bool is_valid_utf8(std::string_view text) {
    char32_t cp;
    for (size_t i = 0; i < text.size();) {
        size_t n = decode_one(text, i, cp);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

bool utf8_to_windows1252(std::string_view utf8, std::string& out, char32_t& bad, size_t& offset) {
    out.clear();
    out.reserve(utf8.size());
    char32_t cp = 0;
    for (size_t i = 0; i < utf8.size();) {
        size_t n = decode_one(utf8, i, cp);
        unsigned char byte = 0;
        if (n == 0 || !byte_for(cp, byte)) {
            // An invalid sequence reports its raw lead byte, an unmappable one its code point; out
            // then holds the bytes converted before offset.
            bad = n == 0 ? static_cast<unsigned char>(utf8[i]) : cp;
            offset = i;
            return false;
        }
        out += static_cast<char>(byte);
        i += n;
    }
    return true;
}

std::string windows1252_to_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) append_utf8(out, code_point(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace mandibax
