/*
 * Clamps, range-checks and stores each numeric setup field through one shared rule table.
 * setup_field_rule finds a field's rule by its position in kRules, setup_field_value gives the
 * matching BattleSettings member by reference, and set_setup_field parses text, applies the rule
 * and writes the result through that reference. Every caller that sets one of these fields goes
 * through set_setup_field, so the clamps, messages and resets match for all of them.
 */
#include "settings/setup_fields.h"

#include <cstdint>

#include "base/text_format.h"

namespace mandibax {
namespace {

// In the order of SetupField.
constexpr SetupFieldRule kRules[] = {
    {SetupField::StartAmmo, 30, 0, 99, kNoClamp, 99, "99 is the Maximum allowed.(t1)"},
    {SetupField::MaxDamage, 10, 0, 99, kNoClamp, 99, "99 is the Maximum allowed.(t8)"},
    {SetupField::StartFuel, 2500, 0, 9999, kNoClamp, kNoClamp, nullptr},
    {SetupField::FlagAmmo, 30, 0, 9999, kNoClamp, 9999, "9999 is the Maximum allowed.(t3)"},
    {SetupField::FlagFuel, 350, 0, 9999, kNoClamp, 9999, "9999 is the Maximum allowed.(t2)"},
    {SetupField::OverheatLimit, 30, 0, 500, 1, 500, nullptr},
    {SetupField::NodeAmmo, 0, 0, 99, kNoClamp, 99, "99 is the Maximum allowed.(t20)"},
    {SetupField::NodeFuel, 0, 0, 9999, kNoClamp, 9999, "9999 is the Maximum allowed.(t7)"},
    {SetupField::NodePoints, 10, 1, 9999, kNoClamp, 9999, "9999 is the Maximum allowed.(t4)"},
    {SetupField::ClickLimit, 0, 0, 32767, kNoClamp, kNoClamp, nullptr},
    {SetupField::BattleCount, 1, 1, 32767, kNoClamp, kNoClamp, nullptr},
    {SetupField::MarkedUnit, 1, 1, 10, 1, 10, nullptr},
    {SetupField::PositionNodeX, 22, 1, 43, 1, 43, nullptr},
    {SetupField::PositionNodeY, 15, 1, 30, 1, 30, nullptr},
};

}  // namespace

// Indexes kRules by the enum's numeric value, so kRules must list its rules in exactly the order
// of SetupField; adding a field means adding its rule at the same position.
const SetupFieldRule& setup_field_rule(SetupField field) {
    return kRules[static_cast<int>(field)];
}

int& setup_field_value(BattleSettings& s, SetupField field) {
    switch (field) {
        case SetupField::StartAmmo: return s.startAmmo;
        case SetupField::MaxDamage: return s.maxDamage;
        case SetupField::StartFuel: return s.startFuel;
        case SetupField::FlagAmmo: return s.flagAmmo;
        case SetupField::FlagFuel: return s.flagFuel;
        case SetupField::OverheatLimit: return s.overheatLimit;
        case SetupField::NodeAmmo: return s.nodeAmmo;
        case SetupField::NodeFuel: return s.nodeFuel;
        case SetupField::NodePoints: return s.nodePoints;
        case SetupField::ClickLimit: return s.clickLimit;
        case SetupField::BattleCount: return s.battleCount;
        case SetupField::MarkedUnit: return s.markedUnit;
        case SetupField::PositionNodeX: return s.positionNodeX;
        case SetupField::PositionNodeY: return s.positionNodeY;
    }
    return s.startAmmo;  // unreachable: every field is listed above
}

int set_setup_field(BattleContext& ctx, SetupField field, std::string_view text) {
    const SetupFieldRule& rule = setup_field_rule(field);
    double number = leading_number(text);
    // The clamps below compare the unrounded number, while the range check compares the rounded
    // value; for NodePoints, "0.5" rounds half-to-even to 0, has no low clamp, falls below
    // scrollMin 1 and is reset to 10.
    int64_t value = round_half_even(number);
    // The high clamp is tested first, so a field with both clamps gets at most one of them; for
    // OverheatLimit, "600" becomes 500 with no message (its message is null), and "0.4" becomes 1.
    if (rule.clampHigh != kNoClamp && number > rule.clampHigh) {
        value = rule.clampHigh;
        if (rule.message) ctx.fe().messageBox(rule.message);
    } else if (rule.clampLow != kNoClamp && number < rule.clampLow) {
        value = rule.clampLow;
    }
    // What the scroll bar cannot show puts field and scroll bar back.
    if (value < rule.scrollMin || value > rule.scrollMax) value = rule.initial;
    int& target = setup_field_value(ctx.settings, field);
    target = static_cast<int>(value);
    return target;
}

}  // namespace mandibax
