// The tuning arrays and setup values as the built-in settings table fills
// them: the real table run through the real loader, so tests follow the table.
#pragma once

#include "base/battle_context.h"
#include "base/file_io.h"
#include "settings/settings_table.h"
#include "settings/table_file.h"

namespace mandibax::test {

inline void set_built_in_tuning(BattleSettings& s) {
    BattleContext scratch;
    apply_table_lines(scratch, split_lines(builtin_table_text()));
    const BattleSettings& t = scratch.settings;
    s.pointsSet = t.pointsSet;
    s.burnSet = t.burnSet;
    s.damageSet = t.damageSet;
    s.fuelCost = t.fuelCost;
    s.ammoCost = t.ammoCost;
    s.deadQueenPenalty = t.deadQueenPenalty;
    s.startAmmo = t.startAmmo;
    s.maxDamage = t.maxDamage;
    s.startFuel = t.startFuel;
    s.flagAmmo = t.flagAmmo;
    s.flagFuel = t.flagFuel;
    s.overheatLimit = t.overheatLimit;
    s.nodeAmmo = t.nodeAmmo;
    s.nodeFuel = t.nodeFuel;
    s.nodePoints = t.nodePoints;
    s.clickLimit = t.clickLimit;
    s.battleCount = t.battleCount;
}

}  // namespace mandibax::test
