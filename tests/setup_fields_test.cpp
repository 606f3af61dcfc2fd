/*
 * Tests set_setup_field, which parses a setup screen field's text, brings the number within that
 * field's limits, stores it in the settings and returns it. A value over the top is either clamped
 * with a message naming the maximum and the field's tag, or clamped silently, depending on the
 * field. A value under the bottom is either raised to the minimum or reset to the field's initial
 * value.
 */
#include <gtest/gtest.h>

#include "settings/setup_fields.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

// One case: the field, the text typed into it, the value it must end with, and the expected
// message, if any.
struct FieldCase {
    SetupField field;
    const char* text;
    int expected;
    const char* message;   // null: no message
};

// Clamps with their messages, silent clamps, and resets to the initial value
// when the scroll bar cannot take the value.
const FieldCase kCases[] = {
    {SetupField::StartAmmo, "150", 99, "99 is the Maximum allowed.(t1)"},
    {SetupField::StartAmmo, "99", 99, nullptr},
    {SetupField::StartAmmo, "-1", 30, nullptr},
    {SetupField::StartAmmo, "abc", 0, nullptr},
    {SetupField::StartAmmo, "7.5", 8, nullptr},
    {SetupField::NodeAmmo, "100", 99, "99 is the Maximum allowed.(t20)"},
    {SetupField::MaxDamage, "99.4", 99, "99 is the Maximum allowed.(t8)"},
    {SetupField::MaxDamage, "-3", 10, nullptr},
    {SetupField::FlagAmmo, "10000", 9999, "9999 is the Maximum allowed.(t3)"},
    {SetupField::FlagFuel, "12345", 9999, "9999 is the Maximum allowed.(t2)"},
    {SetupField::NodePoints, "10000", 9999, "9999 is the Maximum allowed.(t4)"},
    {SetupField::NodePoints, "0", 10, nullptr},
    {SetupField::NodeFuel, "20000", 9999, "9999 is the Maximum allowed.(t7)"},
    {SetupField::StartFuel, "10000", 2500, nullptr},
    {SetupField::StartFuel, "25 fuel", 25, nullptr},
    {SetupField::ClickLimit, "40000", 0, nullptr},
    {SetupField::ClickLimit, "32767", 32767, nullptr},
    {SetupField::BattleCount, "0", 1, nullptr},
    {SetupField::BattleCount, "7", 7, nullptr},
    {SetupField::OverheatLimit, "600", 500, nullptr},
    {SetupField::OverheatLimit, "0", 1, nullptr},
    {SetupField::OverheatLimit, "none", 1, nullptr},
    {SetupField::MarkedUnit, "11", 10, nullptr},
    {SetupField::MarkedUnit, "-4", 1, nullptr},
    {SetupField::PositionNodeX, "44", 43, nullptr},
    {SetupField::PositionNodeX, "0", 1, nullptr},
    {SetupField::PositionNodeY, "31", 30, nullptr},
};

// The cases show rounding ("7.5" gives 8), reading a leading number ("25 fuel" gives 25),
// non-numeric text giving 0 or the field's minimum, and resets such as StartFuel 10000 back to
// 2500. Each case gets a fresh TestBattle, so no message carries over.
TEST(SetupFieldRule, ClampsResetsAndTellsAsEachFieldDoes) {
    for (const FieldCase& c : kCases) {
        SCOPED_TRACE(std::string("field ") + std::to_string(static_cast<int>(c.field)) + " text " +
                     c.text);
        test::TestBattle b;
        // A value other than the expected one, so the check sees the write.
        setup_field_value(b.ctx.settings, c.field) = -12345;
        EXPECT_EQ(set_setup_field(b.ctx, c.field, c.text), c.expected);
        // The returned value must also be the one stored in the settings.
        EXPECT_EQ(setup_field_value(b.ctx.settings, c.field), c.expected);
        if (c.message) {
            ASSERT_EQ(b.frontEnd.messages.size(), 1u);
            EXPECT_EQ(b.frontEnd.messages[0], c.message);
        } else {
            EXPECT_TRUE(b.frontEnd.messages.empty());
        }
    }
}

TEST(SetupFieldRule, TheValueItEndsWithPassesItsOwnRuleUnchanged) {
    // The scroll bar writes the value back into its field, which runs the rule again.
    for (const FieldCase& c : kCases) {
        test::TestBattle b;
        // Feeding the result back as decimal text must give the same number with no message, so
        // writing a clamped or reset value back does not trigger a second message.
        int first = set_setup_field(b.ctx, c.field, c.text);
        b.frontEnd.messages.clear();
        EXPECT_EQ(set_setup_field(b.ctx, c.field, std::to_string(first)), first) << c.text;
        EXPECT_TRUE(b.frontEnd.messages.empty()) << c.text;
    }
}

}  // namespace
}  // namespace mandibax
