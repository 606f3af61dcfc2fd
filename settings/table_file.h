// blob.dat: the settings table as the player keeps it. Loading it fills the
// tuning arrays of BattleSettings and the eleven setup fields with a table key.
#pragma once

#include <string>
#include <vector>

#include "base/battle_context.h"

namespace mandibax {

constexpr const char* kTableFile = "blob.dat";

// Applies table lines (blob.dat's layout) to ctx.settings: each line's key
// picks its target, the later of two lines with one key wins, setup fields
// get their change rules, and the percent damages become fractions. Returns
// how many lines had a target.
int apply_table_lines(BattleContext& ctx, const std::vector<std::string>& lines);

// Loads blob.dat from the game folder. When it cannot be read the current
// settings stay and the player is told which file and why; returns false.
bool loadblob(BattleContext& ctx);

// Writes the built-in table to blob.dat in the game folder. Returns empty on
// success, else what went wrong (the old file is then untouched).
std::string write_builtin_table(const std::string& folder);

// The table at start-up: the player's blob.dat when it is there and holds a
// table (over the built-in values, so a row it lacks keeps its factory value);
// otherwise the built-in table, which is then written to blob.dat.
void load_startup_table(BattleContext& ctx);

// "Restore defaults" for the whole table: blob.dat gets the built-in rows
// again and they are loaded. Returns false (after telling the player) when
// blob.dat could not be written; the built-in values are loaded anyway.
bool restore_factory_table(BattleContext& ctx);

}  // namespace mandibax
