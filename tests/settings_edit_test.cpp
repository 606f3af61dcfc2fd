/*
 * Tests the settings editor's side of blob.dat. value_type and value_in_range check one value
 * against its type, and format_edit_line lays a row out as five fixed-width fields.
 * read_edit_table and write_edit_table move a 100-row table between the editor and the file, and
 * restore_default_values copies default values in. What the editor writes must load through
 * loadblob into the same settings.
 */
#include <gtest/gtest.h>

#include "base/file_io.h"
#include "settings/settings_edit.h"
#include "settings/table_file.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

// The expected ranges: int0 takes −32767 to 32767 and also accepts empty text or text that starts
// with a number. int1 needs at least 1 and rejects empty text. pcnt takes whole numbers from 0 to
// 100, with surrounding spaces allowed.
TEST(SettingsEdit, ValueRangesOfTheThreeTypes) {
    const struct {
        const char* type;
        const char* text;
        bool inside;
    } cases[] = {
        {"int0", "-5", true},      {"int0", "-32767", true}, {"int0", "32767", true},  {"int0", "40000", false},
        {"int0", "-32768", false}, {"int0", "", true},       {"int0", "12abc", true},  {"int1", "", false},
        {"int1", "0", false},      {"int1", "1", true},      {"int1", "32768", false}, {"pcnt", "100", true},
        {"pcnt", "150", false},    {"pcnt", "-1", false},    {"pcnt", "100.5", false}, {"pcnt", " 7 ", true},
    };
    for (const auto& c : cases) {
        const ValueType* type = value_type(c.type);
        ASSERT_NE(type, nullptr) << c.type;
        EXPECT_EQ(value_in_range(*type, c.text), c.inside) << c.type << " '" << c.text << "'";
    }
    // Type names match exactly, so an empty or upper-case name finds nothing.
    EXPECT_EQ(value_type(""), nullptr);
    EXPECT_EQ(value_type("INT0"), nullptr);
    EXPECT_STREQ(value_type("pcnt")->putBack, "100");
    EXPECT_STREQ(value_type("int0")->message, "This number cannot be below -32767 or above 32767.");
}

// The fields take 10, 10, 30, 10 and 10 columns, so the value starts at column 50 and every line
// is 70 characters. A group row with an empty value and type is padded the same way.
TEST(SettingsEdit, RowsAreSeventyCharactersOfFiveFields) {
    SettingsRow data{"s1", "s17", "Gather Flag", "0", "int0"};
    EXPECT_EQ(format_edit_line(data),
              "s1        s17       Gather Flag                   0         int0      ");
    SettingsRow group{"R", "s1", "Scoring", "", ""};
    EXPECT_EQ(format_edit_line(group), std::string("R         s1        Scoring") + std::string(43, ' '));
    // Too long a field is cut to its column, never pushes the next one along.
    SettingsRow wide{"m1", "m2", std::string(40, 'L'), "12345678901234", "int0"};
    std::string line = format_edit_line(wide);
    EXPECT_EQ(line.size(), 70u);
    EXPECT_EQ(line.substr(50, 10), "1234567890");
    EXPECT_EQ(format_edit_line(SettingsRow{}), std::string(70, ' '));
}

// The editor reads 100 rows whatever the file holds, and what it writes back
// is a table the loader reads to the same settings.
TEST(SettingsEdit, ShortFileReadsAsHundredRowsAndWritesBackLoadable) {
    std::string folder = test::make_temp_folder();
    ASSERT_EQ(write_builtin_table(folder), "");
    std::vector<SettingsRow> rows = read_edit_table(folder);
    ASSERT_EQ(rows.size(), 100u);
    EXPECT_EQ(rows[0].key, "R");
    // The built-in table holds 94 rows, so rows 94 to 99 are blank fillers.
    EXPECT_EQ(rows[93].key, "a9");
    for (size_t n = 94; n < 100; ++n) EXPECT_TRUE(rows[n].label.empty() && rows[n].key.empty()) << n;

    for (SettingsRow& r : rows)
        if (r.key == "s19") r.value = "-5";   // "Dead queen point penalty"
    ASSERT_EQ(write_edit_table(folder, rows), "");
    std::string text = test::read_file(folder + "/blob.dat");
    std::vector<std::string> lines = split_lines(text);
    ASSERT_EQ(lines.size(), 100u);
    // Every written line is 70 columns, blank ones included, and the last one still ends in CRLF.
    for (const std::string& l : lines) EXPECT_EQ(l.size(), 70u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");

    test::TestBattle b;
    b.ctx.path = folder;
    ASSERT_TRUE(loadblob(b.ctx));
    EXPECT_EQ(b.ctx.settings.deadQueenPenalty, -5);
    EXPECT_EQ(b.ctx.settings.startFuel, 2500);
    EXPECT_FLOAT_EQ(b.ctx.settings.damageSet[1], 0.5f);   // d17 "Mine %" 50

    EXPECT_EQ(read_edit_table(test::make_temp_folder()).size(), 100u);   // no file: empty rows
}

TEST(SettingsEdit, RestoreCopiesValuesRowByRowAsFarAsTheDefaultsGo) {
    std::vector<SettingsRow> rows(5, SettingsRow{"g", "k", "label", "9", "int0"});
    // Defaults are matched to rows by index: the three defaults overwrite rows 0 to 2, an empty
    // value included, and only the value field changes.
    restore_default_values(rows, {"", "1", "2"});
    EXPECT_EQ(rows[0].value, "");
    EXPECT_EQ(rows[2].value, "2");
    EXPECT_EQ(rows[3].value, "9");   // past the end of the defaults: kept
    EXPECT_EQ(rows[2].label, "label");
}

}  // namespace
}  // namespace mandibax
