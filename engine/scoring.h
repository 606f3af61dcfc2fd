// Final scores, team totals and the two ways of giving places.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/battle_context.h"

namespace mandibax {

// One value per slot 1..10 (index 0 unused).
using SlotValues = std::array<int64_t, kMaxUnits + 1>;
using SlotMask = std::array<bool, kMaxUnits + 1>;

// Adds the end-of-battle health (or blood-mode) adjustment and the last-alive
// bonus to every slot's score.
void final_scores(BattleContext& ctx);

// For every slot: its value plus the values of all other slots with the same
// IFF code.
SlotValues team_totals(const BattleContext& ctx, const SlotValues& values);

SlotValues slot_scores(const BattleContext& ctx);
SlotValues slot_battle_totals(const BattleContext& ctx);

struct PlacedSlot {
    int slot;
    int place;   // 1 for first
};

// The span the ranking walks: from the largest value (at least 0) down to the
// smallest (at most 1), over all ten slots.
struct RankingSpan {
    int64_t top;
    int64_t bottom;
};
RankingSpan ranking_span(const SlotValues& values);

// The values of the listed slots from high to low, each once, ending with the
// span's bottom. Walking only these gives the same places as walking every
// number between top and bottom, without a walk of billions of steps.
std::vector<int64_t> walked_values(const SlotValues& values, const SlotMask& listed);

// Equal values share a place and the next lower value takes the next place
// (1, 1, 2). Listed slots in order of place, then slot.
std::vector<PlacedSlot> dense_ranking(const SlotValues& values, const SlotMask& listed);
// Equal values share a place and the next lower value skips the shared
// places (1, 1, 3).
std::vector<PlacedSlot> competition_ranking(const SlotValues& values, const SlotMask& listed);

// "1st Place      " .. "10th Place     " (15 characters).
const char* result_place_label(int place);
// "1st  " .. "10th " (5 characters).
const char* total_place_label(int place);

}  // namespace mandibax
