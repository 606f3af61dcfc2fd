// Where the settings table puts its numbers: the indices of the tuning arrays
// of BattleSettings (pointsSet, burnSet, damageSet, fuelCost, ammoCost).
// The built-in table fills the arrays by these names and every rule reads
// them by the same names.
#pragma once

namespace mandibax {

enum TuningIndex : int {
    // One number per kind of hit, shared by pointsSet, damageSet and burnSet
    // (damageSet holds fractions of the maximum damage for mines, missiles,
    // grenades and the overload; plain damage for shells and discharges).
    kMineHit = 1,  // damageSet, burnSet
    kMissileDirectShieldDown = 2,
    kMissileSplashShieldDown = 3,
    kShellShieldDownRange1 = 4,
    kShellShieldDownRange2 = 5,
    kShellShieldDownRange3 = 6,
    kOverload = 7,  // damageSet, burnSet
    kDischargeOnEnemy = 8,
    kDischargeOnSelf = 9,  // damageSet, burnSet
    kMissileDirectShieldUp = 10,
    kMissileSplashShieldUp = 11,
    kShellShieldUpRange1 = 12,
    kShellShieldUpRange2 = 13,
    kShellShieldUpRange3 = 14,
    kShellShieldDownRange4 = 15,
    kShellShieldUpRange4 = 16,
    kShellShieldDownRange5 = 17,
    kShellShieldUpRange5 = 18,

    // pointsSet only.
    kGatherFlag = 20,

    // pointsSet and damageSet: the grenade's hits.
    kGrenadeDirectShieldUp = 21,
    kGrenadeDirectShieldDown = 22,
    kGrenadeSplashShieldUp = 23,
    kGrenadeSplashShieldDown = 24,

    // burnSet only: the grenade's rows sit one number above those of the
    // other arrays, after the blast and the failed repair.
    kSelfDestructBlastBurn = 20,
    kFailedRepairBurn = 21,
    kGrenadeDirectShieldUpBurn = 22,
    kGrenadeDirectShieldDownBurn = 23,
    kGrenadeSplashShieldUpBurn = 24,
    kGrenadeSplashShieldDownBurn = 25,

    // fuelCost and ammoCost.
    kMissileCost = 1,
    kMineAmmoCost = 2,        // ammoCost
    kTenthClickFuelCost = 2,  // fuelCost: charged every tenth click
    kShellAmmoCost = 3,       // ammoCost
    kCloakCost = 5,           // per click while cloaked
    kGrenadeCost = 6,
};

}  // namespace mandibax
