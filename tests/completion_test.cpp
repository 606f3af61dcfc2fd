// The command box's completion list and the field reader it walks it with.
#include <gtest/gtest.h>

#include "editor/completion.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

TEST(Completion, ExtractArgumentFields) {
    const struct {
        int number;
        const char* text;
        const char* delimiter;
        const char* field;
    } cases[] = {
        {1, "move forward", "*", "move forward"},  // no delimiter: the whole text
        {1, "a*bb*ccc*", "*", "a"},
        {2, "a*bb*ccc*", "*", "bb"},
        {3, "a*bb*ccc*", "*", "ccc"},
        {4, "a*bb*ccc*", "*", ""},                 // after the final delimiter
        {9, "a*bb*ccc*", "*", ""},                 // past the last field
        {3, "a*bb*ccc", "*", "ccc"},                // no final delimiter
        {3, "one--two--three", "--", "three"},      // the last field runs to the end
        {2, "**", "*", ""},
        {0, "a*b", "*", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtractArgument(c.number, c.text, c.delimiter), c.field) << c.number << " of " << c.text;
}

TEST(Completion, FirstEntryThatStartsAlikeAndHoldsTheText) {
    const std::string list = "lay mines on*move forward*move backward*if no ammo then*if not bump barrier then*";
    const struct {
        const char* box;
        const char* entry;   // nullptr: no completion
    } cases[] = {
        {"m", "move forward"},
        {"mo", "move forward"},
        {"move b", "move backward"},
        {"Mo", nullptr},            // case-sensitive: no entry begins with a capital
        {"", nullptr},
        {"x", nullptr},
        {"if not", "if not bump barrier then"},
        {"ammo", nullptr},          // held by an entry, but not at its first character
    };
    for (const auto& c : cases) {
        std::optional<std::string> entry = completion_entry(c.box, list);
        if (c.entry == nullptr) {
            EXPECT_FALSE(entry.has_value()) << c.box << " -> " << entry.value_or("");
        } else {
            EXPECT_EQ(entry.value_or("(none)"), c.entry) << c.box;
        }
    }
}

TEST(Completion, SearchListFromSyntaxDat) {
    std::string folder = test::make_temp_folder();
    EXPECT_EQ(read_search_list(folder), "");   // no file: an empty list, no message
    test::write_file(folder + "/SYNTAX.DAT", "  move forward \r\nturn left\n\r\n");
    EXPECT_EQ(read_search_list(folder), "move forward*turn left**");
    test::write_file(folder + "/SYNTAX.DAT", std::string(kMaxWordListBytes + 1, 'a'));
    EXPECT_EQ(read_search_list(folder), "");
}

}  // namespace
}  // namespace mandibax
