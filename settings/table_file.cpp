/*
 * Loads and writes blob.dat, the settings table. Each line is split into columns, and its key is
 * looked up with table_target. apply_value then routes the value either to a tuning array or to
 * set_setup_field. At start-up the built-in rows are applied first and the player's file over
 * them, and the built-in text is written back when the file is unusable. Writes go through
 * write_file_atomically.
 */
#include "settings/table_file.h"

#include <bitset>

#include "base/game_folder.h"
#include "base/text_format.h"
#include "base/file_io.h"
#include "base/told_read.h"
#include "settings/settings_table.h"

namespace mandibax {
namespace {

std::string table_path(const std::string& folder) { return find_in_folder(folder, kTableFile); }

std::vector<std::string> builtin_lines() {
    std::vector<std::string> lines;
    for (const SettingsRow& row : builtin_table()) lines.push_back(format_builtin_line(row));
    return lines;
}

// A file without a single row of the table is not a settings table.
bool holds_table_rows(const std::vector<std::string>& lines) {
    // One line with a known key is enough; every other line is skipped later anyway.
    for (const std::string& line : lines)
        if (table_target(split_table_line(line).key)) return true;
    return false;
}

// Setup-field rows get their clamps and messages from set_setup_field. Damage rows are stored as a
// float, still in percent at this point, and every other kind is rounded to int16.
void apply_value(BattleContext& ctx, const TableTarget& t, const std::string& value) {
    BattleSettings& s = ctx.settings;
    switch (t.kind) {
        case TargetKind::Points: s.pointsSet[t.index] = round_to_int16(leading_number(value)); break;
        case TargetKind::Burn: s.burnSet[t.index] = round_to_int16(leading_number(value)); break;
        case TargetKind::Damage: s.damageSet[t.index] = static_cast<float>(leading_number(value)); break;
        case TargetKind::FuelCost: s.fuelCost[t.index] = round_to_int16(leading_number(value)); break;
        case TargetKind::AmmoCost: s.ammoCost[t.index] = round_to_int16(leading_number(value)); break;
        case TargetKind::DeadQueenPenalty: s.deadQueenPenalty = round_to_int16(leading_number(value)); break;
        case TargetKind::Field: set_setup_field(ctx, t.field, value); break;
    }
}

}  // namespace

int apply_table_lines(BattleContext& ctx, const std::vector<std::string>& lines) {
    // Only the percent entries this load has set are turned into fractions:
    // one the lines leave alone already is a fraction.
    std::bitset<26> percentSet;
    int applied = 0;
    for (const std::string& line : lines) {
        SettingsRow row = split_table_line(line);
        const TableTarget* target = table_target(row.key);
        if (!target) continue;
        apply_value(ctx, *target, row.value);
        // A key given twice sets its bit only once, so the value is divided once: "50" then "40"
        // leaves 40.0, which becomes 0.4.
        if (target->percent) percentSet.set(target->index);
        ++applied;
    }
    for (size_t i = 0; i < percentSet.size(); ++i)
        if (percentSet[i]) ctx.settings.damageSet[i] /= 100;
    return applied;
}

bool loadblob(BattleContext& ctx) {
    std::string path = table_path(ctx.path);
    std::string reason;
    std::optional<std::string> text = read_whole_file(path, &reason, kMaxTableFileBytes);
    if (!text) {
        ctx.fe().messageBox("Could not read " + path + ": " + reason +
                            ". The battle settings were left as they were.");
        return false;
    }
    // Unlike start-up, this does not check that the file holds table rows: one with no known keys
    // changes nothing and still returns true.
    apply_table_lines(ctx, split_lines(*text));
    return true;
}

std::string write_builtin_table(const std::string& folder) {
    std::string error;
    write_file_atomically(table_path(folder), builtin_table_text(), error);
    return error;
}

void load_startup_table(BattleContext& ctx) {
    // The built-in values go in first, so any row the player's file lacks keeps its factory value.
    apply_table_lines(ctx, builtin_lines());
    if (std::optional<std::string> text = read_file_or_tell(ctx.fe(), table_path(ctx.path), kMaxTableFileBytes)) {
        std::vector<std::string> lines = split_lines(*text);
        if (holds_table_rows(lines)) {
            apply_table_lines(ctx, lines);
            return;
        }
    }
    // Reached when the file cannot be read or holds no table row; in both cases it is replaced by
    // the built-in table.
    std::string error = write_builtin_table(ctx.path);
    if (!error.empty()) ctx.fe().messageBox(error);
}

bool restore_factory_table(BattleContext& ctx) {
    std::string error = write_builtin_table(ctx.path);
    // Runs whether or not the write succeeded, so the settings are reset even when blob.dat still
    // holds the old table.
    apply_table_lines(ctx, builtin_lines());
    if (error.empty()) return true;
    ctx.fe().messageBox(error);
    return false;
}

}  // namespace mandibax
