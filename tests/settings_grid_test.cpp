/*
 * Tests the text grid that shows the battle settings and the number formatting it uses.
 * build_settings_grid builds the grid from a context, and the result is compared with stored
 * golden files. built_in_setup loads the built-in tuning plus a fixed map, click limit and
 * options, so the golden output stays fixed.
 */
#include <gtest/gtest.h>

#include "engine/settings_grid.h"
#include "tests/builtin_settings_values.h"
#include "tests/golden_support.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

using test::TestBattle;

void built_in_setup(BattleContext& ctx) {
    test::set_built_in_tuning(ctx.settings);
    ctx.settings.mapFile = "arena1.map";
    ctx.settings.clickLimit = 500;
    ctx.settings.lastAliveBonus = true;
    ctx.settings.endIfNotRoaming = true;
    // On from the setup screen's initial state: IFF off, node off, one command per click.
    ctx.state.windowSize = 1;
}

TEST(SettingsGrid, WithTournamentSettingsShowsClickLimitAndOptions) {
    TestBattle b;
    built_in_setup(b.ctx);
    // tournamentSettings decides whether the click limit and option lines appear in the grid.
    b.ctx.state.tournamentSettings = 1;
    test::expect_golden("settings_grid_with_options.txt", build_settings_grid(b.ctx));
}

TEST(SettingsGrid, WithoutTournamentSettingsNoOptionLines) {
    TestBattle b;
    built_in_setup(b.ctx);
    b.ctx.state.tournamentSettings = 0;
    test::expect_golden("settings_grid_without_options.txt", build_settings_grid(b.ctx));
}

TEST(SettingsGrid, TenClickFuelLineInEveryWindowSize) {
    for (int size : {1, 2, 3}) {
        TestBattle b;
        built_in_setup(b.ctx);
        // Only fuelCost[2] is shown as the ten-click fuel cost, whatever the window size;
        // fuelCost[3] gets a distinct value to show that it never appears.
        b.ctx.settings.fuelCost[2] = 4;
        b.ctx.settings.fuelCost[3] = 77;
        b.ctx.state.windowSize = static_cast<int16_t>(size);
        std::string grid = build_settings_grid(b.ctx);
        EXPECT_NE(grid.find("\r\nDeep Space 10 click fuel cost:  4\r\n"), std::string::npos) << size;
        EXPECT_EQ(grid.find("77"), std::string::npos) << size;
    }
}

TEST(SettingsGrid, ClickLimitLineNeedsALimit) {
    TestBattle b;
    built_in_setup(b.ctx);
    b.ctx.state.tournamentSettings = 1;
    b.ctx.settings.clickLimit = 0;
    std::string grid = build_settings_grid(b.ctx);
    EXPECT_EQ(grid.find("Click limit:"), std::string::npos);
    // With no limit, the stop-at line still appears and reads 0.
    EXPECT_NE(grid.find("\r\nStop battle at click:          0\r\n"), std::string::npos);
}

TEST(SettingsGrid, NumbersAsTheGridWritesThem) {
    struct Case {
        float value;
        const char* damage;
        const char* percent;
    };
    // Non-negative numbers get a leading space where a sign would go, and decimals show no
    // trailing zeros. The percent form is the value times 100, e.g. 0.07 gives " 0.07" and " 7%".
    const Case cases[] = {
        {60 / 100.0f, " 0.6", " 60%"},
        {70 / 100.0f, " 0.7", " 70%"},
        {7 / 100.0f, " 0.07", " 7%"},
        {2.0f, " 2", " 200%"},
        {0.0f, " 0", " 0%"},
        {-3.0f, "-3", "-300%"},
        {2.5f, " 2.5", " 250%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(damage_text(c.value), c.damage) << c.value;
        EXPECT_EQ(percent_text(c.value), c.percent) << c.value;
    }
}

TEST(SettingsGrid, NegativeTableValuesKeepTheirSign) {
    TestBattle b;
    built_in_setup(b.ctx);
    b.ctx.settings.burnSet[12] = -2;
    b.ctx.settings.pointsSet[4] = -100;
    std::string grid = build_settings_grid(b.ctx);
    // Table rows are tab-separated, and a negative entry puts its minus sign where the leading
    // space would be.
    EXPECT_NE(grid.find("Pri Wep 1 spc\t 1\t 2\t 5\t-\t-\t-2\t 5\t 40\t-100\r\n"), std::string::npos);
}

}  // namespace
}  // namespace mandibax
