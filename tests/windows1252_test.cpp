/*
 * Tests the conversion between Windows-1252 bytes and UTF-8 and the UTF-8 validity check: a round
 * trip of all 256 byte values, refusal of characters the code page lacks, with the refused code
 * point and its byte offset reported, and a table of valid and malformed sequences.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/windows1252.h"

namespace mandibax {
namespace {

TEST(Windows1252, EveryByteSurvivesUtf8) {
    std::string bytes;
    for (int c = 0; c < 256; ++c) bytes += static_cast<char>(c);
    std::string utf8 = windows1252_to_utf8(bytes);
    ASSERT_TRUE(is_valid_utf8(utf8));
    std::string back;
    // bad and offset receive the refused character and its position in the UTF-8 input.
    char32_t bad = 0;
    size_t offset = 0;
    ASSERT_TRUE(utf8_to_windows1252(utf8, back, bad, offset));
    EXPECT_EQ(back, bytes);
    EXPECT_EQ(windows1252_to_utf8("\x80\xE9\x9F"), "\xE2\x82\xAC\xC3\xA9\xC5\xB8");
}

TEST(Windows1252, CharactersOutsideTheCodePageAreRefusedWhereTheyStand) {
    const struct {
        const char* utf8;
        char32_t bad;
        size_t offset;
    } cases[] = {
        {"ab\xE2\x86\x92", 0x2192, 2},      // arrow
        {"\xF0\x9F\x90\x9C!", 0x1F41C, 0},  // four-byte character
        {"x\xC4\x80", 0x100, 1},            // just above Latin-1
    };
    for (const auto& c : cases) {
        std::string out;
        char32_t bad = 0;
        // offset starts at 99, so a match proves the function wrote it.
        size_t offset = 99;
        EXPECT_FALSE(utf8_to_windows1252(c.utf8, out, bad, offset)) << c.utf8;
        EXPECT_EQ(bad, c.bad) << c.utf8;
        EXPECT_EQ(offset, c.offset) << c.utf8;
    }
}

// The malformed cases are a lone Latin-1 byte, an overlong encoding, an encoded surrogate, a
// truncated sequence and a code point above U+10FFFF.
TEST(Windows1252, Utf8Validity) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"plain", true},       {"caf\xC3\xA9", true},  {"caf\xE9", false},      {"\xC0\xAF", false},
        {"\xED\xA0\x80", false}, {"\xE2\x82", false},  {"\xF4\x90\x80\x80", false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_valid_utf8(c.text), c.valid) << c.text;
}

}  // namespace
}  // namespace mandibax
