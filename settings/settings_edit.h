// The advanced settings editor's table: the first 100 lines of blob.dat as
// rows, the range each value type allows, the factory values of
// defaults.dat, and blob.dat written back in rows of 70 characters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "settings/settings_table.h"

namespace mandibax {

constexpr int kEditLineWidth = 70;

// A value type of the table: "int0", "int1" or "pcnt".
struct ValueType {
    const char* name;
    int low;
    int high;
    const char* suffix;    // added to the row's label above the value box
    const char* message;   // shown when a value falls outside
    const char* putBack;   // the value the box gets instead
};

// The type named `type`, or null for none (root and group rows) or an unknown one.
const ValueType* value_type(std::string_view type);

// Whether `text` is inside the type's range by its leading number (empty
// text counts as 0).
bool value_in_range(const ValueType& type, std::string_view text);

// blob.dat's first 100 lines split into their columns; lines past the end of
// the file (or of a file that cannot be read) are empty rows.
std::vector<SettingsRow> read_edit_table(const std::string& folder);

// The row as the editor writes it: its five fields left-aligned, each padded
// or cut to 10, 10, 30, 10 and 10 characters.
std::string format_edit_line(const SettingsRow& row);

// Writes all rows to blob.dat, CR LF after each. Empty on success, else what
// went wrong (the old file is then untouched).
std::string write_edit_table(const std::string& folder, const std::vector<SettingsRow>& rows);

// "Restore defaults": row n's value becomes value n of defaults.dat (read by
// read_default_values); rows past the end of that file keep theirs.
void restore_default_values(std::vector<SettingsRow>& rows, const std::vector<std::string>& defaults);

}  // namespace mandibax
