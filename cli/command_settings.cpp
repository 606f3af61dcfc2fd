// mandibax-cli settings: the battle settings in effect, as start-up loads them
// from the game folder; --restore-defaults puts the factory table back first.
#include <iomanip>
#include <iostream>
#include <sstream>

#include "cli/cli.h"
#include "cli/headless_run.h"
#include "settings/settings_table.h"
#include "settings/table_file.h"

namespace mandibax::cli {
namespace {

// Formats the value that a row's target points at. The table kinds index their array by the
// target's index, the dead queen penalty is a single value, and Field targets are read through
// setup_field_value.
std::string value_in_effect(BattleSettings& s, const TableTarget& t) {
    std::ostringstream out;
    switch (t.kind) {
        case TargetKind::Points: out << s.pointsSet[t.index]; break;
        case TargetKind::Burn: out << s.burnSet[t.index]; break;
        case TargetKind::Damage: out << s.damageSet[t.index]; break;
        case TargetKind::FuelCost: out << s.fuelCost[t.index]; break;
        case TargetKind::AmmoCost: out << s.ammoCost[t.index]; break;
        case TargetKind::DeadQueenPenalty: out << s.deadQueenPenalty; break;
        case TargetKind::Field: out << setup_field_value(s, t.field); break;
    }
    return out.str();
}

// Only --restore-defaults is accepted, and any other argument is a usage error before the game
// folder is entered. If the restore fails, the run's messages are still printed through finish,
// but the result is kFailed.
int show_settings(Options& options) {
    bool restore = false;
    for (const std::string& a : options.args) {
        if (a == "--restore-defaults") restore = true;
        else return usage_error("unknown argument '" + a + "'");
    }
    if (!enter_game_folder(options)) return kFailed;
    HeadlessRun run(options);
    if (restore && !restore_factory_table(run.ctx)) {
        run.finish(std::cout);
        return kFailed;
    }
    std::string group;
    // A row whose key has no table target is a group heading. Its label fills the first column of
    // every row after it, until the next heading.
    for (const SettingsRow& row : builtin_table()) {
        const TableTarget* target = table_target(row.key);
        if (!target) {
            group = row.label;
            continue;
        }
        // The columns are left-aligned and padded to 11, 5 and 31 characters. Longer text is not
        // cut, so it pushes the value to the right.
        std::cout << std::left << std::setw(11) << group << std::setw(5) << row.key
                  << std::setw(31) << row.label << value_in_effect(run.ctx.settings, *target)
                  << "\n";
    }
    return run.finish(std::cout);
}

CommandRegistration reg("settings",
                        "settings [--restore-defaults]  battle settings in effect (percentages as fractions)",
                        show_settings);

}  // namespace
}  // namespace mandibax::cli
