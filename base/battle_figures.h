// The per-click figures of a run of battles: every unit's score, damage, fuel
// and dead flag as they stood at the end of each click. The click loop keeps
// them while it runs, so charts need no second simulation; a recording holds
// the same figures and gives them back for charts of a battle fought earlier.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/battle_records.h"

namespace mandibax {

struct UnitFigures {
    int32_t score = 0;
    int16_t damage = 0;
    int16_t fuel = 0;
    int16_t dead = 1;   // 0/1
    bool operator==(const UnitFigures&) const = default;
};

struct ClickFigures {
    std::array<UnitFigures, kMaxUnits + 1> units{};   // slots 1..10; 0 unused
    bool operator==(const ClickFigures&) const = default;
};

struct BattleFigures {
    int battleNumber = 0;
    int unitCount = 0;                                // slots 1..unitCount take part
    std::array<std::string, kMaxUnits + 1> names{};   // as at the battle's last click
    std::vector<ClickFigures> clicks;                 // click 1 first
};

// Battles of one run, in the order they were fought.
struct RunFigures {
    std::vector<BattleFigures> battles;
    // The run grew past kMaxFigureClicks and later clicks were not kept.
    bool cut = false;
};

// A bound on what one run keeps (about 25 MB), so a battle without a click
// limit cannot take the memory.
constexpr size_t kMaxFigureClicks = 200000;

inline size_t figure_click_count(const RunFigures& run) {
    size_t n = 0;
    for (const BattleFigures& b : run.battles) n += b.clicks.size();
    return n;
}

}  // namespace mandibax
