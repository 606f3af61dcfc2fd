// The built-in settings table's tuning values, for tests that must not wait
// for (or depend on) the table loader.
#pragma once

#include "engine/battle_records.h"

namespace mandibax::test {

inline void setDefaultTuning(BattleSettings& s) {
    s.pointsSet = {};
    s.burnSet = {};
    s.damageSet = {};
    s.fuelCost = {};
    s.ammoCost = {};

    // Scoring.
    s.pointsSet[10] = 300;   // missile direct, shield up
    s.pointsSet[2] = 500;    // missile direct, shield down
    s.pointsSet[11] = 200;   // missile splash, shield up
    s.pointsSet[3] = 400;    // missile splash, shield down
    s.pointsSet[21] = 600;   // grenade direct, shield up
    s.pointsSet[22] = 1000;  // grenade direct, shield down
    s.pointsSet[23] = 100;   // grenade splash, shield up
    s.pointsSet[24] = 200;   // grenade splash, shield down
    s.pointsSet[12] = 40;    // shell up, range 1
    s.pointsSet[4] = 100;    // shell down, range 1
    s.pointsSet[13] = 20;
    s.pointsSet[5] = 80;
    s.pointsSet[14] = 0;
    s.pointsSet[6] = 60;
    s.pointsSet[16] = 0;
    s.pointsSet[15] = 40;
    s.pointsSet[18] = 0;
    s.pointsSet[17] = 20;
    s.pointsSet[8] = 100;    // energy discharge on enemy
    s.pointsSet[20] = 0;     // gather flag
    s.nodePoints = 10;
    s.deadQueenPenalty = 1000;

    // Burn rates.
    s.burnSet[10] = 6;
    s.burnSet[2] = 9;
    s.burnSet[11] = 4;
    s.burnSet[3] = 7;
    s.burnSet[22] = 12;      // grenade direct, shield up
    s.burnSet[23] = 18;      // grenade direct, shield down
    s.burnSet[24] = 2;       // grenade splash, shield up
    s.burnSet[25] = 4;       // grenade splash, shield down
    s.burnSet[12] = 2;
    s.burnSet[4] = 5;
    s.burnSet[13] = 1;
    s.burnSet[5] = 4;
    s.burnSet[14] = 0;
    s.burnSet[6] = 3;
    s.burnSet[16] = 0;
    s.burnSet[15] = 2;
    s.burnSet[18] = 0;
    s.burnSet[17] = 1;
    s.burnSet[1] = 5;        // mine
    s.burnSet[7] = 5;        // overload
    s.burnSet[8] = 3;        // discharge on enemy
    s.burnSet[9] = 0;        // discharge on self
    s.burnSet[20] = 10;      // self destruct blast
    s.burnSet[21] = 6;       // failed repair attempt

    // Damage: percentages as fractions, shells and discharges as amounts.
    s.maxDamage = 10;
    s.damageSet[10] = 0.60f;
    s.damageSet[2] = 0.90f;
    s.damageSet[11] = 0.40f;
    s.damageSet[3] = 0.70f;
    s.damageSet[21] = 0.40f;
    s.damageSet[22] = 0.70f;
    s.damageSet[23] = 0.20f;
    s.damageSet[24] = 0.50f;
    s.damageSet[12] = 2;
    s.damageSet[4] = 5;
    s.damageSet[13] = 1;
    s.damageSet[5] = 4;
    s.damageSet[14] = 0;
    s.damageSet[6] = 3;
    s.damageSet[16] = 0;
    s.damageSet[15] = 2;
    s.damageSet[18] = 0;
    s.damageSet[17] = 1;
    s.damageSet[1] = 0.50f;  // mine
    s.damageSet[7] = 0.50f;  // overload
    s.damageSet[8] = 2;      // discharge on enemy
    s.damageSet[9] = 1;      // discharge on self

    // Fuel.
    s.startFuel = 2500;
    s.fuelCost[1] = 300;     // missile
    s.fuelCost[6] = 200;     // grenade
    s.fuelCost[2] = 1;       // every tenth click
    s.nodeFuel = 1;
    s.flagFuel = 350;
    s.fuelCost[5] = 10;      // cloak per click

    // Ammo.
    s.startAmmo = 30;
    s.ammoCost[1] = 10;      // missile
    s.ammoCost[6] = 5;       // grenade
    s.ammoCost[2] = 2;       // mine
    s.ammoCost[3] = 1;       // shell
    s.nodeAmmo = 1;
    s.flagAmmo = 30;
    s.ammoCost[5] = 2;       // cloak per click

    // Battle.
    s.clickLimit = 0;
    s.battleCount = 1;
    s.overheatLimit = 30;
}

}  // namespace mandibax::test
