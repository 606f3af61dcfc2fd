// The conditions of the language: fixed phrases ending in "then", the
// compared conditions with their fixed columns, and "if value". Each function
// tests one group of phrases, in the place the dispatcher gives it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/battle_context.h"
#include "interpreter/line_patterns.h"

namespace mandibax {

struct ConditionTest {
    enum Result { NoMatch, NotMet, Met };
    Result result = NoMatch;
    // Where the command part begins in the tested line (clipped to its end).
    size_t commandStart = 0;
    // Compared conditions take their command from a fixed column and trim it.
    bool trimCommand = false;
};

// The condition groups (ReadyCondition, BumpCondition, IfValue, ...) that
// have a phrase beginning the line; `line` is trimmed and begins "if ".
PatternSet condition_patterns(std::string_view line);

// Every function takes the line trimmed; none of them changes the unit.
ConditionTest ready_conditions(const BattleContext& ctx, std::string_view line);
ConditionTest bump_conditions(const BattleContext& ctx, std::string_view line);
// Fills BattleState.words with the words of the line.
ConditionTest if_value(BattleContext& ctx, std::string_view line);

// The comparison an "if value" operator word names; any other word never holds.
enum class ValueComparison : uint8_t { Never, Greater, Less, Equal, Unequal, AtLeast, AtMost };
ValueComparison value_comparison(std::string_view op);
inline bool value_holds(ValueComparison c, double a, double b) {
    switch (c) {
        case ValueComparison::Greater: return a > b;
        case ValueComparison::Less: return a < b;
        case ValueComparison::Equal: return a == b;
        case ValueComparison::Unequal: return a != b;
        case ValueComparison::AtLeast: return a >= b;
        case ValueComparison::AtMost: return a <= b;
        case ValueComparison::Never: break;
    }
    return false;
}
ConditionTest heading_shield_conditions(const BattleContext& ctx, std::string_view line);
ConditionTest amount_conditions(const BattleContext& ctx, std::string_view line);
ConditionTest scan_conditions(const BattleContext& ctx, std::string_view line);
ConditionTest no_ammo_condition(const BattleContext& ctx, std::string_view line);

}  // namespace mandibax
