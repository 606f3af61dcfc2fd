// The numeric fields of the battle setup screen and the rule each applies
// whenever its value is set: by its scroll bar, by the settings table loader
// or by a scenario. One set of rules, shared by all of them.
#pragma once

#include <limits>
#include <string_view>

#include "base/battle_context.h"

namespace mandibax {

enum class SetupField {
    StartAmmo,
    MaxDamage,
    StartFuel,
    FlagAmmo,
    FlagFuel,
    OverheatLimit,
    NodeAmmo,
    NodeFuel,
    NodePoints,
    ClickLimit,
    BattleCount,
    MarkedUnit,
    PositionNodeX,
    PositionNodeY,
};

// A field without a clamp of its own resets out-of-range values instead.
constexpr int kNoClamp = std::numeric_limits<int>::min();

struct SetupFieldRule {
    SetupField field;
    int initial;         // the value before the table is loaded, and after a reset
    int scrollMin;       // the scroll bar's range
    int scrollMax;
    int clampLow;        // below this: set to it (kNoClamp: none)
    int clampHigh;       // above this: set to it (kNoClamp: none)
    const char* message; // shown when clamped from above, or null
};

const SetupFieldRule& setup_field_rule(SetupField field);

// The record field that holds the setup field's value.
int& setup_field_value(BattleSettings& settings, SetupField field);

// Sets the field from `text` (its leading number; none counts as 0) and
// applies its rule: clamping, with a message where the game shows one, or a
// silent reset to the initial value when the scroll bar cannot take the
// value. Returns the value the field and its scroll bar end with.
int set_setup_field(BattleContext& ctx, SetupField field, std::string_view text);

}  // namespace mandibax
