/*
 * Tests loading of the settings table. apply_table_lines reads each blob.dat line by fixed columns
 * and looks up its key with table_target. The value goes into a BattleSettings field or into one
 * of the points, burn, damage, fuel cost or ammo cost arrays, with the same clamps and messages as
 * the setup fields. Percent rows are divided by 100 only after all lines are read, so a repeated
 * key is divided once. The built-in table is checked for its layout, for filling every array index
 * once, and against the supplied defaults.dat.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "settings/settings_table.h"
#include "settings/table_file.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

// A blob.dat line for `key` with `value`, in the editor's 70-column layout.
std::string row(const std::string& key, const std::string& value) {
    // Each resize pads to the start of the next column: group at 0, key at 10, label at 20, value
    // at 50 and type at 60.
    std::string line = "x";
    line.resize(10, ' ');
    line += key;
    line.resize(20, ' ');
    line += "some label";
    line.resize(50, ' ');
    line += value;
    line.resize(60, ' ');
    line += "int0";
    line.resize(70, ' ');
    return line;
}

struct TableLoad : ::testing::Test {
    test::TestBattle b;
    BattleSettings& s = b.ctx.settings;

    void loadBuiltIn() {
        std::vector<std::string> lines;
        // Each built-in row is formatted into its file line, and the lines are applied as one
        // batch.
        for (const SettingsRow& r : builtin_table()) lines.push_back(format_builtin_line(r));
        apply_table_lines(b.ctx, lines);
    }
};

TEST_F(TableLoad, BuiltInTableFillsFieldsAndArrays) {
    loadBuiltIn();
    EXPECT_EQ(s.nodeAmmo, 1);
    EXPECT_EQ(s.nodeFuel, 1);
    EXPECT_EQ(s.nodePoints, 10);
    EXPECT_EQ(s.flagFuel, 350);
    EXPECT_EQ(s.flagAmmo, 30);
    EXPECT_EQ(s.startFuel, 2500);
    EXPECT_EQ(s.maxDamage, 10);
    EXPECT_EQ(s.overheatLimit, 30);
    EXPECT_EQ(s.battleCount, 1);
    EXPECT_EQ(s.deadQueenPenalty, 1000);
    EXPECT_EQ(s.pointsSet[10], 300);
    EXPECT_EQ(s.pointsSet[24], 200);
    EXPECT_EQ(s.burnSet[25], 4);
    EXPECT_EQ(s.burnSet[19], 0);   // no row fills it
    EXPECT_EQ(s.fuelCost[6], 200);
    EXPECT_EQ(s.fuelCost[3], 0);
    EXPECT_EQ(s.ammoCost[5], 2);
    EXPECT_FLOAT_EQ(s.damageSet[2], 0.9f);
    EXPECT_FLOAT_EQ(s.damageSet[24], 0.5f);
    EXPECT_FLOAT_EQ(s.damageSet[4], 5.0f);
    // The built-in values are all within range, so no clamp message is shown.
    EXPECT_TRUE(b.frontEnd.messages.empty());
}

TEST(BuiltInTable, EveryIndexOfTheRecordsIsFilledByExactlyOneRow) {
    // Each call adds from..to into the set it is given, so nested calls build one set out of
    // several ranges.
    auto range = [](int from, int to, std::set<int> out = {}) {
        for (int i = from; i <= to; ++i) out.insert(i);
        return out;
    };
    std::map<TargetKind, std::set<int>> expected = {
        {TargetKind::Points, range(20, 24, range(10, 18, range(2, 6, {8})))},
        {TargetKind::Burn, range(20, 25, range(1, 18))},
        {TargetKind::Damage, range(21, 24, range(1, 18))},
        {TargetKind::FuelCost, {1, 2, 5, 6}},
        {TargetKind::AmmoCost, {1, 2, 3, 5, 6}},
        {TargetKind::DeadQueenPenalty, {0}},
        {TargetKind::Field, range(0, static_cast<int>(SetupField::MarkedUnit) - 1)},
    };
    std::map<TargetKind, std::multiset<int>> seen;
    for (const SettingsRow& r : builtin_table()) {
        const TableTarget* t = table_target(r.key);
        if (!t) continue;
        // Field targets are counted by their SetupField number and array targets by index. The
        // multiset keeps duplicates, so the size check below catches an index filled twice.
        seen[t->kind].insert(t->kind == TargetKind::Field ? static_cast<int>(t->field) : t->index);
    }
    for (const auto& [kind, indices] : expected) {
        SCOPED_TRACE(static_cast<int>(kind));
        EXPECT_EQ(std::set<int>(seen[kind].begin(), seen[kind].end()), indices);
        EXPECT_EQ(seen[kind].size(), indices.size());
    }
}

TEST_F(TableLoad, PercentRowsBecomeFractionsOthersStayAbsolute) {
    // d17 is a percent row and becomes 0.75, d7 stores 75 as it is, and d2 goes to maxDamage.
    apply_table_lines(b.ctx, {row("d17", "75"), row("d7", "75"), row("d2", "75")});
    EXPECT_FLOAT_EQ(s.damageSet[1], 0.75f);
    EXPECT_FLOAT_EQ(s.damageSet[12], 75.0f);
    EXPECT_EQ(s.maxDamage, 75);
}

TEST_F(TableLoad, ClampedStartAmmoShowsItsMessage) {
    apply_table_lines(b.ctx, {row("a2", "150")});
    // 150 is over the start ammo maximum of 99, so it is clamped and the message carries the
    // field's t1 tag.
    EXPECT_EQ(s.startAmmo, 99);
    EXPECT_EQ(b.frontEnd.messages, std::vector<std::string>{"99 is the Maximum allowed.(t1)"});
}

TEST_F(TableLoad, NodePointsOfZeroResetToTen) {
    s.nodePoints = 55;
    apply_table_lines(b.ctx, {row("s18", "0")});
    EXPECT_EQ(s.nodePoints, 10);
    EXPECT_TRUE(b.frontEnd.messages.empty());
}

TEST_F(TableLoad, LaterLineOfAKeyWinsAndKeysCompareExactly) {
    apply_table_lines(b.ctx, {row("s2", "5"), row("s20", "7"), row("S2", "9"), row("s2", "6"),
                              row("d17", "20"), row("d17", "40")});
    // Neither "S2" nor "s20" counts as s2, so the last s2 line, 6, is the one that stays.
    EXPECT_EQ(s.pointsSet[10], 6);
    EXPECT_EQ(s.pointsSet[21], 7);
    EXPECT_FLOAT_EQ(s.damageSet[1], 0.4f);   // divided once, after the last line
}

TEST_F(TableLoad, ReloadLeavesFractionsItDoesNotSetAlone) {
    loadBuiltIn();
    apply_table_lines(b.ctx, {row("d4", "80")});
    // damageSet[1] keeps its 0.5 from the built-in load; only the d4 row that is read again is
    // divided again.
    EXPECT_FLOAT_EQ(s.damageSet[2], 0.8f);
    EXPECT_FLOAT_EQ(s.damageSet[1], 0.5f);
}

TEST_F(TableLoad, ShortLinesAndStrangeValuesDoNotBreakTheLoad) {
    s.pointsSet[10] = 3;
    // The empty and one-character lines change nothing. A key with no value column reads 0,
    // "12abc" reads its leading 12, and out-of-range numbers saturate to the 16-bit limits 32767
    // and −32768.
    apply_table_lines(b.ctx, {"", "x", "          s2", row("s3", "12abc"), row("s4", "99999"),
                              row("b2", "-40000")});
    EXPECT_EQ(s.pointsSet[10], 0);        // the key with no value column reads 0
    EXPECT_EQ(s.pointsSet[2], 12);
    EXPECT_EQ(s.pointsSet[11], 32767);
    EXPECT_EQ(s.burnSet[10], -32768);
}

TEST(BuiltInTable, LinesHaveTheirFixedLayout) {
    std::string text = builtin_table_text();
    // There are 94 rows; 87 of them carry a type and hold data, and the rest are group rows.
    ASSERT_EQ(builtin_table().size(), 94u);
    EXPECT_EQ(text.substr(0, 30), "          R         Defaults\r\n");
    EXPECT_NE(text.find("\r\nR         s1        Scoring\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\ns1        s6        Shell shield up    range 1    40        int0\r\n"),
              std::string::npos);
    size_t dataRows = 0;
    for (const SettingsRow& r : builtin_table()) {
        std::string line = format_builtin_line(r);
        SettingsRow back = split_table_line(line);
        EXPECT_EQ(back.key, r.key);
        EXPECT_EQ(back.label, r.label);
        EXPECT_EQ(back.value, r.value);
        EXPECT_EQ(back.type, r.type);
        if (!r.type.empty()) {
            // Data rows end right after the type text, so a built-in line is 64 characters rather
            // than the editor's padded 70.
            EXPECT_EQ(line.size(), 64u) << r.key;
            ++dataRows;
        }
    }
    EXPECT_EQ(dataRows, 87u);
}

TEST(BuiltInTable, SuppliedDefaultsFileHoldsTheBuiltInRows) {
    // The shipped defaults.dat must match builtin_table_text byte for byte, so any change to the
    // built-in table needs the same change in that file.
    EXPECT_EQ(test::read_file(std::string(MANDIBAX_SOURCE_DIR) + "/content/defaults.dat"),
              builtin_table_text());
}

}  // namespace
}  // namespace mandibax
