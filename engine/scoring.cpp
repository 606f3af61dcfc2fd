/*
 * Finishes every slot's score, sums values over the slots that share an IFF code, and gives places
 * by dense or competition ranking. Both rankings walk the distinct listed values from high to low
 * and give each listed slot holding the current value the current place. Results come out ordered
 * by place and then by slot. The label functions turn places into fixed-width text.
 */
#include "engine/scoring.h"

#include <algorithm>
#include <limits>

namespace mandibax {

namespace {

// Each point of damage below the maximum adds this many points at the end of a non-blood battle.
constexpr int64_t kHealthPointsPerDamage = 50;

// Scores are summed in 64 bits and saturated to the 32-bit range.
int32_t clamp_score(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

void final_scores(BattleContext& ctx) {
    const BattleSettings& set = ctx.settings;
    for (int s = 1; s <= kMaxUnits; ++s) {
        Unit& u = ctx.units[s];
        int64_t score = u.score;
        if (set.bloodMode)
            score -= u.burnRate;
        else
            score += (static_cast<int64_t>(set.maxDamage) - u.damage) * kHealthPointsPerDamage - u.burnRate;
        u.score = clamp_score(score);
    }
    // When the bonus is on, every unit whose damage is still below the maximum adds its remaining
    // fuel to its score.
    if (!set.lastAliveBonus) return;
    for (int s = 1; s <= kMaxUnits; ++s) {
        Unit& u = ctx.units[s];
        if (u.damage < set.maxDamage) u.score = clamp_score(static_cast<int64_t>(u.score) + u.fuel);
    }
}

SlotValues team_totals(const BattleContext& ctx, const SlotValues& values) {
    // Slot 0 stays zero; slots with equal iffCode end up with the same total.
    SlotValues totals{};
    for (int s = 1; s <= kMaxUnits; ++s) {
        totals[s] = values[s];
        for (int o = 1; o <= kMaxUnits; ++o)
            if (o != s && ctx.units[o].iffCode == ctx.units[s].iffCode) totals[s] += values[o];
    }
    return totals;
}

SlotValues slot_scores(const BattleContext& ctx) {
    SlotValues v{};
    for (int s = 1; s <= kMaxUnits; ++s) v[s] = ctx.units[s].score;
    return v;
}

SlotValues slot_battle_totals(const BattleContext& ctx) {
    SlotValues v{};
    for (int s = 1; s <= kMaxUnits; ++s) v[s] = ctx.units[s].battleTotal;
    return v;
}

RankingSpan ranking_span(const SlotValues& values) {
    // Starting at 0 and 1 keeps top at 0 or above and bottom at 1 or below, so bottom is 1 when
    // every value exceeds 1.
    RankingSpan span{0, 1};
    for (int s = 1; s <= kMaxUnits; ++s) {
        span.top = std::max(span.top, values[s]);
        span.bottom = std::min(span.bottom, values[s]);
    }
    return span;
}

std::vector<int64_t> walked_values(const SlotValues& values, const SlotMask& listed) {
    std::vector<int64_t> walk;
    for (int s = 1; s <= kMaxUnits; ++s)
        if (listed[s]) walk.push_back(values[s]);
    // bottom is added even when no listed slot holds it, and unique drops it again when one does.
    // Worked: listed values 5, 9, 5 with bottom 1 walk 9, 5, 1.
    walk.push_back(ranking_span(values).bottom);
    std::sort(walk.begin(), walk.end(), std::greater<>());
    walk.erase(std::unique(walk.begin(), walk.end()), walk.end());
    return walk;
}

std::vector<PlacedSlot> dense_ranking(const SlotValues& values, const SlotMask& listed) {
    std::vector<PlacedSlot> out;
    int place = 1;
    for (int64_t value : walked_values(values, listed)) {
        bool any = false;
        for (int s = 1; s <= kMaxUnits; ++s) {
            if (listed[s] && values[s] == value) {
                out.push_back({s, place});
                any = true;
            }
        }
        // A walked value that no listed slot holds, such as an added bottom, takes no place.
        if (any) ++place;
    }
    return out;
}

std::vector<PlacedSlot> competition_ranking(const SlotValues& values, const SlotMask& listed) {
    std::vector<PlacedSlot> out;
    int counter = 1;
    for (int64_t value : walked_values(values, listed)) {
        // counter advances once per placed slot, so values 9, 9, 5 take places 1, 1, 3.
        int place = counter;
        for (int s = 1; s <= kMaxUnits; ++s) {
            if (listed[s] && values[s] == value) {
                out.push_back({s, place});
                ++counter;
            }
        }
    }
    return out;
}

const char* result_place_label(int place) {
    static const char* const kLabels[] = {
        "1st Place      ", "2nd Place      ", "3rd Place      ", "4th Place      ",
        "5th Place      ", "6th Place      ", "7th Place      ", "8th Place      ",
        "9th Place      ", "10th Place     ",
    };
    // Places outside 1..10 are clamped to the nearest label.
    return kLabels[std::clamp(place, 1, kMaxUnits) - 1];
}

const char* total_place_label(int place) {
    static const char* const kLabels[] = {
        "1st  ", "2nd  ", "3rd  ", "4th  ", "5th  ", "6th  ", "7th  ", "8th  ", "9th  ", "10th ",
    };
    return kLabels[std::clamp(place, 1, kMaxUnits) - 1];
}

}  // namespace mandibax
