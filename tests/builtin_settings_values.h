// The tuning arrays as the built-in settings table fills them, for tests that
// print or charge settings.
#pragma once

#include "engine/battle_records.h"

namespace mandibax::test {

inline void setBuiltInTuning(BattleSettings& s) {
    s.pointsSet = {};
    s.burnSet = {};
    s.damageSet = {};
    s.fuelCost = {};
    s.ammoCost = {};
    auto points = [&](int i, int v) { s.pointsSet[i] = static_cast<int16_t>(v); };
    auto burn = [&](int i, int v) { s.burnSet[i] = static_cast<int16_t>(v); };
    auto damage = [&](int i, float v) { s.damageSet[i] = v; };
    points(10, 300); points(2, 500); points(11, 200); points(3, 400);
    points(21, 600); points(22, 1000); points(23, 100); points(24, 200);
    points(12, 40); points(4, 100); points(13, 20); points(5, 80);
    points(14, 0); points(6, 60); points(16, 0); points(15, 40);
    points(18, 0); points(17, 20); points(8, 100); points(20, 0);
    s.deadQueenPenalty = 1000;
    burn(10, 6); burn(2, 9); burn(11, 4); burn(3, 7);
    burn(22, 12); burn(23, 18); burn(24, 2); burn(25, 4);
    burn(12, 2); burn(4, 5); burn(13, 1); burn(5, 4);
    burn(14, 0); burn(6, 3); burn(16, 0); burn(15, 2);
    burn(18, 0); burn(17, 1); burn(1, 5); burn(7, 5);
    burn(8, 3); burn(9, 0); burn(20, 10); burn(21, 6);
    // Percentages are held as fractions, as the loader stores them.
    damage(10, 60 / 100.0f); damage(2, 90 / 100.0f); damage(11, 40 / 100.0f); damage(3, 70 / 100.0f);
    damage(21, 40 / 100.0f); damage(22, 70 / 100.0f); damage(23, 20 / 100.0f); damage(24, 50 / 100.0f);
    damage(12, 2); damage(4, 5); damage(13, 1); damage(5, 4);
    damage(14, 0); damage(6, 3); damage(16, 0); damage(15, 2);
    damage(18, 0); damage(17, 1);
    damage(1, 50 / 100.0f); damage(7, 50 / 100.0f);
    damage(8, 2); damage(9, 1);
    s.fuelCost[1] = 300; s.fuelCost[6] = 200; s.fuelCost[2] = 1; s.fuelCost[5] = 10;
    s.ammoCost[1] = 10; s.ammoCost[6] = 5; s.ammoCost[2] = 2; s.ammoCost[3] = 1; s.ammoCost[5] = 2;
    // The setup fields as the table leaves them.
    s.clickLimit = 0; s.battleCount = 1; s.overheatLimit = 30; s.nodePoints = 10;
    s.maxDamage = 10; s.startFuel = 2500; s.nodeFuel = 1; s.flagFuel = 350;
    s.startAmmo = 30; s.nodeAmmo = 1; s.flagAmmo = 30;
}

}  // namespace mandibax::test
