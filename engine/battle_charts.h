// Charts of a run's per-click figures: each unit's score, damage and fuel over
// the clicks of every battle, in the unit's colour, its death marked. The
// layout is plain geometry, so the summary screen paints the same picture
// that chart_svg writes for mandibax-cli.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/battle_figures.h"

namespace mandibax {

// 0xRRGGBB.
using ChartColour = uint32_t;
constexpr ChartColour kChartInk = 0x202020;
constexpr ChartColour kChartFrame = 0x909090;
constexpr ChartColour kChartPaper = 0xffffff;

// The colour of unit slot s (1..10) in every chart.
ChartColour unit_chart_colour(int slot);

struct ChartPoint {
    double x = 0, y = 0;
};

struct ChartRect {
    double x = 0, y = 0, width = 0, height = 0;
    ChartColour stroke = kChartFrame;
    bool filled = false;
    ChartColour fill = kChartPaper;
};

struct ChartLine {
    ChartColour colour = kChartInk;
    std::vector<ChartPoint> points;
};

// A unit's death: a cross centred on the point.
struct ChartMark {
    ChartPoint at;
    ChartColour colour = kChartInk;
};

struct ChartText {
    enum class Anchor { Start, Middle, End };
    ChartPoint at;          // the baseline's anchor point
    std::string text;       // UTF-8
    ChartColour colour = kChartInk;
    Anchor anchor = Anchor::Start;
    int size = 11;          // pixels
    bool bold = false;
};

struct ChartPicture {
    double width = 0, height = 0;
    std::vector<ChartRect> rects;
    std::vector<ChartLine> lines;
    std::vector<ChartMark> marks;
    std::vector<ChartText> texts;
};

constexpr double kChartMarkSize = 4;   // half the width of a death cross
constexpr double kMinChartWidth = 320;

// Lays the charts of every battle of the run out, one under the other, in a
// picture `width` pixels wide (at least kMinChartWidth).
ChartPicture lay_out_charts(const RunFigures& run, double width);

// The picture as a standalone SVG document.
std::string chart_svg(const ChartPicture& picture);

}  // namespace mandibax
