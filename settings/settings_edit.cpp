/*
 * Backs the advanced settings editor. It looks up a value type's range and messages, reads the
 * table file into rows, writes the rows back as fixed-width lines, and copies default values over
 * row values. Reading goes through split_table_line and writing through fit_field, with the same
 * columns at 0, 10, 20, 50 and 60.
 */
#include "settings/settings_edit.h"

#include "base/file_io.h"
#include "base/game_folder.h"
#include "base/text_format.h"
#include "settings/defaults_file.h"
#include "settings/table_file.h"

namespace mandibax {
namespace {

// The last field is the value a box is reset to after an out-of-range entry; each one lies inside
// its own type's range.
const ValueType kValueTypes[] = {
    {"int0", -32767, 32767, " (32767 max)", "This number cannot be below -32767 or above 32767.", "0"},
    {"int1", 1, 32767, " (1 - 32767)", "This number cannot be below 1 or above 32767.", "1"},
    {"pcnt", 0, 100, " (0 - 100)", "This number cannot be below 0 or above 100.", "100"},
};

}  // namespace

const ValueType* value_type(std::string_view type) {
    for (const ValueType& t : kValueTypes)
        if (type == t.name) return &t;
    return nullptr;
}

// Both bounds are inclusive: "100" is in range for pcnt, "101" is not.
bool value_in_range(const ValueType& type, std::string_view text) {
    double value = leading_number(text);
    return value >= type.low && value <= type.high;
}

std::vector<SettingsRow> read_edit_table(const std::string& folder) {
    std::vector<SettingsRow> rows(kEditTableRows);
    std::optional<std::string> text = read_whole_file(find_in_folder(folder, kTableFile));
    if (!text) return rows;
    std::vector<std::string> lines = split_lines(*text);
    // Lines beyond kEditTableRows are ignored, and rows with no line stay empty.
    for (size_t n = 0; n < lines.size() && n < rows.size(); ++n) rows[n] = split_table_line(lines[n]);
    return rows;
}

std::string format_edit_line(const SettingsRow& row) {
    return fit_field(row.group, 10) + fit_field(row.key, 10) + fit_field(row.label, 30) + fit_field(row.value, 10) +
           fit_field(row.type, 10);
}

std::string write_edit_table(const std::string& folder, const std::vector<SettingsRow>& rows) {
    std::string text;
    for (const SettingsRow& row : rows) text += format_edit_line(row) + "\r\n";
    std::string error;
    write_file_atomically(find_in_folder(folder, kTableFile), text, error);
    return error;
}

void restore_default_values(std::vector<SettingsRow>& rows, const std::vector<std::string>& defaults) {
    // Only the value column changes; group, key, label and type are kept.
    for (size_t n = 0; n < rows.size() && n < defaults.size(); ++n) rows[n].value = defaults[n];
}

}  // namespace mandibax
