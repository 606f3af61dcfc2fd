#include <gtest/gtest.h>

#include <set>
#include <string>

#include "editor/cipher.h"

namespace mandibax {
namespace {

std::string all_bytes() {
    std::string s;
    for (int c = 0; c < 256; ++c) s += static_cast<char>(c);
    return s;
}

TEST(Cipher, EveryByteSurvivesTheRoundTripAtEveryKeyPosition) {
    // Shifting the text by one character pairs every byte with every key
    // character; odd and even lengths both occur.
    std::string text = all_bytes();
    for (size_t shift = 0; shift < kCipherKeyPhrase.size(); ++shift) {
        std::string plain = std::string(shift, 'x') + text;
        std::string cipher = encipher(plain);
        for (char c : cipher.substr(0, cipher.size() - 1))
            ASSERT_NE(kCipherAlphabet.find(c), std::string_view::npos) << "shift " << shift;
        ASSERT_EQ(decipher(cipher), plain) << "shift " << shift;
    }
}

TEST(Cipher, LengthIsThreeHalvesOfThePlainText) {
    for (size_t n = 0; n <= 12; ++n) {
        std::string cipher = encipher(std::string(n, 'q'));
        size_t digits = 3 * n;
        EXPECT_EQ(cipher.size(), digits / 2 + digits % 2) << n;
        bool endsInDigit = !cipher.empty() && cipher.back() >= '0' && cipher.back() <= '9';
        EXPECT_EQ(endsInDigit, n % 2 == 1) << n;
    }
}

// Worked by hand: 'A' (65) + 'S' (83) = 148 -> "14" is '?' and "8" stays;
// 'B' (66) + 'w' (119) = 185 -> "148185" -> '?', 0xC8, 0xCC. Files written by
// any build must read in any other, so these never change.
TEST(Cipher, FixedKeyAndAlphabetGiveTheseTexts) {
    EXPECT_EQ(encipher("A"), "?8");
    EXPECT_EQ(encipher("AB"), "?\xC8\xCC");
    EXPECT_EQ(decipher("?\xC8\xCC"), "AB");
}

TEST(Cipher, KeyAndAlphabetHaveTheirForm) {
    EXPECT_EQ(kCipherKeyPhrase.size(), 26u);
    int blanks = 0;
    for (char c : kCipherKeyPhrase) blanks += c == ' ';
    EXPECT_EQ(blanks, 4);
    ASSERT_EQ(kCipherAlphabet.size(), 100u);
    std::set<char> distinct(kCipherAlphabet.begin(), kCipherAlphabet.end());
    EXPECT_EQ(distinct.size(), 100u);
    int ascii = 0;
    for (char c : kCipherAlphabet) {
        auto u = static_cast<unsigned char>(c);
        EXPECT_FALSE(u >= '0' && u <= '9') << c;
        EXPECT_GT(u, ' ');
        EXPECT_NE(u, 0x7F);
        ascii += u < 0x80;
    }
    EXPECT_EQ(ascii, 73);
}

TEST(Cipher, TextThatIsNoCipherComesBackUnchanged) {
    const char* cases[] = {
        "ab<cd",        // '<' is not in the alphabet
        "a1b",          // a digit before the end
        "ab",           // four digits: not a whole number of characters
        "!!!",          // 000 minus a key code is below 0
        "\xDA\xDA\xDA", // 999 minus a key code is above 255
        "move forward", // plain text with a blank
    };
    for (const char* c : cases) EXPECT_EQ(decipher(c), c) << c;

    std::string damaged = encipher("move forward\r\n");
    damaged[5] = '~';
    EXPECT_EQ(decipher(damaged), damaged);
}

TEST(Cipher, EmptyKeyLeavesTextUnchanged) {
    EXPECT_EQ(encipher("abc", ""), "abc");
    EXPECT_EQ(decipher("?8", ""), "?8");
}

}  // namespace
}  // namespace mandibax
