/*
 * Checks read_default_values against a Defaults.dat in a temporary folder. No file gives no
 * values, the built-in table text reads back each row's value, and reading stops at one hundred
 * lines.
 */
#include <gtest/gtest.h>

#include "settings/defaults_file.h"
#include "settings/settings_table.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

TEST(DefaultsFile, ValueColumnOfAtMostTheFirstHundredLines) {
    std::string folder = test::make_temp_folder();
    EXPECT_TRUE(read_default_values(folder).empty());   // no file: nothing to restore

    std::string text = builtin_table_text();
    test::write_file(folder + "/Defaults.dat", text);
    std::vector<std::string> values = read_default_values(folder);
    ASSERT_EQ(values.size(), builtin_table().size());   // stops where the file ends
    for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(values[i], builtin_table()[i].value) << i;

    // Ten padding rows carry 7 in the value column, and values[99] being 7 shows they are read up
    // to the cap.
    for (int i = 0; i < 10; ++i) text += "x         y         extra                         7         int0\r\n";
    test::write_file(folder + "/Defaults.dat", text);
    values = read_default_values(folder);
    ASSERT_EQ(values.size(), 100u);
    EXPECT_EQ(values[99], "7");
}

}  // namespace
}  // namespace mandibax
