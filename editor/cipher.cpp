/*
 * Implements a reversible byte cipher. encipher adds the key bytes cyclically to the plain bytes,
 * writes each sum as three decimal digits, and packs each pair of digits into one alphabet
 * character. try_decipher reverses each stage and returns nothing for input that does not fit.
 * decipher falls back to the input text unchanged. The reverse lookup table is built once, on
 * first use.
 */
#include "editor/cipher.h"

#include <array>

namespace mandibax {

namespace {

constexpr int kNotInAlphabet = -1;

// Position (0..99) of every byte in the alphabet.
const std::array<int, 256>& alphabet_index() {
    // Bytes absent from the alphabet map to -1, which try_decipher rejects.
    static const std::array<int, 256> index = [] {
        std::array<int, 256> t{};
        t.fill(kNotInAlphabet);
        for (size_t i = 0; i < kCipherAlphabet.size(); ++i)
            t[static_cast<unsigned char>(kCipherAlphabet[i])] = static_cast<int>(i);
        return t;
    }();
    return index;
}

int code(char c) { return static_cast<unsigned char>(c); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string encipher(std::string_view plain, std::string_view key) {
    if (key.empty()) return std::string(plain);
    std::string digits;
    digits.reserve(plain.size() * 3);
    for (size_t i = 0; i < plain.size(); ++i) {
        // The sum of two bytes is at most 510, so three digits always hold it. For example, bytes
        // 65 and 83 give 148, written "148".
        int sum = code(plain[i]) + code(key[i % key.size()]);
        digits += static_cast<char>('0' + sum / 100);
        digits += static_cast<char>('0' + sum / 10 % 10);
        digits += static_cast<char>('0' + sum % 10);
    }
    std::string cipher;
    cipher.reserve(digits.size() / 2 + 1);
    size_t i = 0;
    // A single plain byte's "148" becomes the alphabet character at position 14, followed by a
    // bare "8", since an odd last digit is kept as it is.
    for (; i + 1 < digits.size(); i += 2)
        cipher += kCipherAlphabet[(digits[i] - '0') * 10 + (digits[i + 1] - '0')];
    if (i < digits.size()) cipher += digits[i];
    return cipher;
}

std::string decipher(std::string_view cipher, std::string_view key) {
    std::optional<std::string> plain = try_decipher(cipher, key);
    return plain ? std::move(*plain) : std::string(cipher);
}

std::optional<std::string> try_decipher(std::string_view cipher, std::string_view key) {
    // An empty key leaves the text unchanged, matching encipher.
    if (key.empty()) return std::string(cipher);
    const std::array<int, 256>& index = alphabet_index();
    std::string digits;
    digits.reserve(cipher.size() * 2);
    for (size_t i = 0; i < cipher.size(); ++i) {
        char c = cipher[i];
        // Only a digit in the final position is taken as the odd leftover; any other character
        // goes through the table.
        if (i + 1 == cipher.size() && is_digit(c)) {
            digits += c;
            break;
        }
        int n = index[code(c)];
        if (n == kNotInAlphabet) return std::nullopt;
        digits += static_cast<char>('0' + n / 10);
        digits += static_cast<char>('0' + n % 10);
    }
    // Digits come in threes per plain byte, so any other count cannot be a cipher text.
    if (digits.size() % 3 != 0) return std::nullopt;
    std::string plain;
    plain.reserve(digits.size() / 3);
    for (size_t g = 0; g < digits.size() / 3; ++g) {
        int sum = (digits[3 * g] - '0') * 100 + (digits[3 * g + 1] - '0') * 10 + (digits[3 * g + 2] - '0');
        int value = sum - code(key[g % key.size()]);
        // Three digits can reach 999, so sums that leave a value outside 0..255 after removing the
        // key byte are rejected.
        if (value < 0 || value > 255) return std::nullopt;
        plain += static_cast<char>(value);
    }
    return plain;
}

}  // namespace mandibax
