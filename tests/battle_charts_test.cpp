// The per-click figures the click loop keeps, and the charts drawn from them.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/battle_charts.h"
#include "engine/start_sequence.h"
#include "replay/recorded_figures.h"
#include "replay/recording_reader.h"
#include "settings/scenario.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

// The figures kept while a run of two battles is fought equal, click for
// click, those its recording holds: the charts need no second simulation.
TEST(BattleFigures, EqualTheRecordedFiguresOfEveryBattle) {
    const std::string folder = test::make_supplied_folder();
    test::TestBattle run;
    run.frontEnd.labelsShown = false;   // as mandibax-cli runs
    BattleContext& ctx = run.ctx;
    test::load_startup(ctx, folder);
    ctx.random.setFixedSeed(5);
    ASSERT_TRUE(load_scenario(ctx, "freeforall.scn"));
    ctx.settings.battleCount = 2;
    ctx.settings.recordBattle = true;
    ctx.settings.recordFile = "charts.rec";
    ctx.settings.viewMode = ViewMode::TextMode;

    start_battle(ctx);

    RecordingResult read = read_recording(folder + "/charts.rec");
    ASSERT_TRUE(read.ok) << read.error;
    RunFigures recorded = recorded_figures(read.recording);
    const RunFigures& kept = ctx.figures;
    ASSERT_EQ(kept.battles.size(), 2u);
    ASSERT_EQ(recorded.battles.size(), kept.battles.size());
    for (size_t b = 0; b < kept.battles.size(); ++b) {
        SCOPED_TRACE("battle " + std::to_string(b + 1));
        const BattleFigures& k = kept.battles[b];
        const BattleFigures& r = recorded.battles[b];
        EXPECT_EQ(k.battleNumber, static_cast<int>(b + 1));
        EXPECT_EQ(r.battleNumber, k.battleNumber);
        EXPECT_EQ(r.unitCount, k.unitCount);
        EXPECT_EQ(r.names, k.names);
        ASSERT_FALSE(k.clicks.empty());
        EXPECT_TRUE(r.clicks == k.clicks);
    }
    // The figures move: a battle whose chart is flat would prove nothing.
    const BattleFigures& first = kept.battles.front();
    bool fuelMoved = false;
    for (int s = 1; s <= first.unitCount; ++s)
        fuelMoved |= first.clicks.front().units[s].fuel != first.clicks.back().units[s].fuel;
    EXPECT_TRUE(fuelMoved);
}

// A battle of two units in which unit 2 dies in click 3 of 4.
RunFigures small_run() {
    RunFigures run;
    BattleFigures b;
    b.battleNumber = 1;
    b.unitCount = 2;
    b.names[1] = "Alpha";
    b.names[2] = "<B&\"o'>\x01";
    for (int c = 1; c <= 4; ++c) {
        ClickFigures click;
        click.units[1] = UnitFigures{10 * c, 0, static_cast<int16_t>(100 - c), 0};
        click.units[2] = UnitFigures{-5 * c, static_cast<int16_t>(3 * c), 50, static_cast<int16_t>(c >= 3 ? 1 : 0)};
        b.clicks.push_back(click);
    }
    run.battles.push_back(b);
    return run;
}

TEST(BattleCharts, MarkEachDeathOnceInEveryPanel) {
    ChartPicture p = lay_out_charts(small_run(), 600);
    // Score, damage and fuel each mark unit 2's death at click 3.
    ASSERT_EQ(p.marks.size(), 3u);
    const ChartLine* line2 = nullptr;
    for (const ChartLine& l : p.lines)
        if (l.colour == unit_chart_colour(2) && line2 == nullptr) line2 = &l;
    ASSERT_NE(line2, nullptr);
    ASSERT_EQ(line2->points.size(), 4u);
    for (const ChartMark& m : p.marks) {
        EXPECT_EQ(m.colour, unit_chart_colour(2));
        EXPECT_DOUBLE_EQ(m.at.x, line2->points[2].x);
    }
    // One line per unit per panel, in the units' own colours.
    auto count = [&](ChartColour c) {
        return std::count_if(p.lines.begin(), p.lines.end(), [&](const ChartLine& l) { return l.colour == c; });
    };
    EXPECT_EQ(count(unit_chart_colour(1)), 3);
    EXPECT_EQ(count(unit_chart_colour(2)), 3);
    EXPECT_NE(unit_chart_colour(1), unit_chart_colour(2));
}

TEST(BattleCharts, KeepEveryPointInsideThePictureAndTheirPanel) {
    RunFigures run = small_run();
    run.battles.push_back(run.battles.front());
    run.battles.back().battleNumber = 2;
    ChartPicture p = lay_out_charts(run, 200);   // narrower than the least width
    EXPECT_EQ(p.width, kMinChartWidth);
    for (const ChartLine& l : p.lines)
        for (const ChartPoint& pt : l.points) {
            EXPECT_GE(pt.x, 0);
            EXPECT_LE(pt.x, p.width);
            EXPECT_GE(pt.y, 0);
            EXPECT_LE(pt.y, p.height);
        }
    EXPECT_EQ(p.marks.size(), 6u);   // each battle marks its own death
}

TEST(BattleCharts, SvgEscapesNamesAndDropsControlCharacters) {
    std::string svg = chart_svg(lay_out_charts(small_run(), 600));
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("&lt;B&amp;&quot;o&apos;&gt;</text>"), std::string::npos);
    EXPECT_EQ(svg.find("<B&"), std::string::npos);
    EXPECT_EQ(svg.find('\x01'), std::string::npos);
    EXPECT_NE(svg.find("stroke=\"#d62728\""), std::string::npos);   // unit 2's colour
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

TEST(BattleCharts, LongBattlesAreThinnedToWhatAScreenShows) {
    RunFigures run = small_run();
    BattleFigures& b = run.battles.front();
    while (b.clicks.size() < 10000) b.clicks.push_back(b.clicks.back());
    ChartPicture p = lay_out_charts(run, 800);
    for (const ChartLine& l : p.lines) EXPECT_LE(l.points.size(), 1501u);
    // The last click is always drawn.
    auto first = std::find_if(p.lines.begin(), p.lines.end(),
                              [](const ChartLine& l) { return l.colour == unit_chart_colour(1); });
    ASSERT_NE(first, p.lines.end());
    EXPECT_DOUBLE_EQ(first->points.back().x, 800 - 10);
}

}  // namespace
}  // namespace mandibax
