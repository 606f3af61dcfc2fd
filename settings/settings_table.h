// The battle settings table: 94 rows of key, label, value and type in six
// groups, the built-in copy the game carries, and where each row's value goes
// in BattleSettings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "settings/setup_fields.h"

namespace mandibax {

// One line of blob.dat: fixed columns 1-10, 11-20, 21-50, 51-60, 61-70.
struct SettingsRow {
    std::string group;   // "R" for a group row, empty for the root row
    std::string key;
    std::string label;
    std::string value;   // empty for the root and group rows
    std::string type;    // "int0", "int1", "pcnt"; empty for the root and group rows
};

// Splits a line into its columns, each trimmed of blanks; a line shorter
// than a column's start gives an empty field.
SettingsRow split_table_line(std::string_view line);

// The line as the built-in table writes it: columns at their places, ending
// after the last non-blank column (root and group rows stop after the label,
// data rows are 64 characters).
std::string format_builtin_line(const SettingsRow& row);

// Where a row's value goes when the table is loaded.
enum class TargetKind { Points, Burn, Damage, FuelCost, AmmoCost, DeadQueenPenalty, Field };

struct TableTarget {
    TargetKind kind;
    int index;           // array index for the array kinds
    SetupField field;    // for TargetKind::Field
    bool percent;        // Damage rows held as fractions (value / 100)
};

// The target of `key` (exact, case included), or null when the key is not one.
const TableTarget* table_target(std::string_view key);

// The built-in table in file order: the root row, then each group row
// followed by its rows.
const std::vector<SettingsRow>& builtin_table();

// The built-in table as blob.dat holds it, CR LF after every line.
std::string builtin_table_text();

}  // namespace mandibax
