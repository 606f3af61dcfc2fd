/*
 * Lays a run's per-click figures out as chart geometry, then writes that geometry as SVG. For each
 * battle, lay_out_charts stacks a title, a colour legend and one panel per entry of kFigures,
 * moving a running y down the picture. Each panel scales its values to its own range and draws one
 * polyline per unit, plus a cross at the click where the unit is first found dead. chart_svg then
 * emits rects, lines, marks and texts in that order, so each later kind is drawn over the earlier
 * ones.
 */
#include "engine/battle_charts.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "base/windows1252.h"

namespace mandibax {
namespace {

// Index 0 is the ink colour that unit_chart_colour returns for any slot outside 1..kMaxUnits; the
// other entries follow slot order.
constexpr std::array<ChartColour, kMaxUnits + 1> kUnitColours = {
    kChartInk, 0x1f77b4, 0xd62728, 0x2ca02c, 0xff7f0e, 0x9467bd,
    0x8c564b,  0xe377c2, 0x7f7f7f, 0xa0a000, 0x17becf};

constexpr double kMargin = 10;
constexpr double kAxisRoom = 56;       // left of a panel: its value labels
constexpr double kPanelHeight = 110;
constexpr double kPanelGap = 34;       // caption above, click numbers below
constexpr double kLegendRow = 18;
// More points than this per line add nothing a screen can show.
constexpr size_t kMaxLinePoints = 1500;

struct Figure {
    const char* caption;
    long (*value)(const UnitFigures&);
};
// Each entry is one panel, drawn in this order: its caption and the function that reads its value
// from a unit's figures.
const Figure kFigures[] = {
    {"Score", [](const UnitFigures& f) { return static_cast<long>(f.score); }},
    {"Damage", [](const UnitFigures& f) { return static_cast<long>(f.damage); }},
    {"Fuel", [](const UnitFigures& f) { return static_cast<long>(f.fuel); }},
};

// Every character a program may put in a name is text, but control
// characters have no place in a picture's text.
std::string shown_name(const std::string& name) {
    std::string printable;
    for (char c : name)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) printable += c;
    return windows1252_to_utf8(printable);
}

void add_text(ChartPicture& p, double x, double y, std::string text, ChartText::Anchor anchor,
              int size = 11, bool bold = false) {
    ChartText t;
    t.at = {x, y};
    t.text = std::move(text);
    t.anchor = anchor;
    t.size = size;
    t.bold = bold;
    p.texts.push_back(std::move(t));
}

// Unit names with their colours, wrapped to the width; answers the height used.
double lay_out_legend(ChartPicture& p, const BattleFigures& battle, double top) {
    double x = kMargin, y = top;
    for (int s = 1; s <= battle.unitCount && s <= kMaxUnits; ++s) {
        std::string name = shown_name(battle.names[s]);
        if (name.empty()) name = "#" + std::to_string(s);
        // Width is estimated at 7 pixels per byte plus room for the swatch and a gap; for example
        // "Ace" takes 16 + 21 + 14 = 51.
        double w = 16 + 7.0 * static_cast<double>(name.size()) + 14;
        // Wraps only when the entry is not the first on its row, so a single over-wide name still
        // goes on the current row.
        if (x + w > p.width - kMargin && x > kMargin) {
            x = kMargin;
            y += kLegendRow;
        }
        ChartRect swatch{x, y + 3, 10, 10, unit_chart_colour(s), true, unit_chart_colour(s)};
        p.rects.push_back(swatch);
        add_text(p, x + 15, y + 12, name, ChartText::Anchor::Start);
        x += w;
    }
    // Returns the height of every row used; one row of names gives kLegendRow.
    return y + kLegendRow - top;
}

void lay_out_panel(ChartPicture& p, const BattleFigures& battle, const Figure& figure, double top) {
    const double left = kMargin + kAxisRoom, right = p.width - kMargin;
    const double plotTop = top + 16, plotBottom = plotTop + kPanelHeight;
    const size_t n = battle.clicks.size();
    const int units = std::min(battle.unitCount, kMaxUnits);

    // Both bounds start at 0, so the range always includes zero even when every value is positive.
    long low = 0, high = 0;
    for (const ClickFigures& c : battle.clicks)
        for (int s = 1; s <= units; ++s) {
            low = std::min(low, figure.value(c.units[s]));
            high = std::max(high, figure.value(c.units[s]));
        }
    // A flat range is widened by one so y_of never divides by zero; all-zero scores give low 0 and
    // high 1.
    if (high == low) high = low + 1;

    add_text(p, left, top + 11, figure.caption, ChartText::Anchor::Start, 12, true);
    p.rects.push_back(ChartRect{left, plotTop, right - left, kPanelHeight, kChartFrame, false, kChartPaper});
    add_text(p, left - 4, plotTop + 10, std::to_string(high), ChartText::Anchor::End);
    add_text(p, left - 4, plotBottom, std::to_string(low), ChartText::Anchor::End);
    if (low < 0 && high > 0) {
        // Places the zero line by the same scale as y_of; low -50 and high 150 put it 27.5 pixels
        // above plotBottom.
        double zero = plotBottom - (0.0 - static_cast<double>(low)) / static_cast<double>(high - low) * kPanelHeight;
        ChartLine axis;
        axis.colour = kChartFrame;
        axis.points = {{left, zero}, {right, zero}};
        p.lines.push_back(std::move(axis));
        add_text(p, left - 4, zero + 4, "0", ChartText::Anchor::End);
    }
    add_text(p, left, plotBottom + 13, "click 1", ChartText::Anchor::Start, 10);
    if (n > 1) add_text(p, right, plotBottom + 13, std::to_string(n), ChartText::Anchor::End, 10);

    auto x_of = [&](size_t i) {
        // A single click is drawn at the middle of the panel; otherwise click 0 sits on the left
        // edge and the last click on the right.
        return n <= 1 ? (left + right) / 2
                      : left + static_cast<double>(i) / static_cast<double>(n - 1) * (right - left);
    };
    auto y_of = [&](long v) {
        return plotBottom - static_cast<double>(v - low) / static_cast<double>(high - low) * kPanelHeight;
    };
    // Keeps at most about kMaxLinePoints points per line; for example 3002 clicks give a stride of
    // 3.
    const size_t stride = n > kMaxLinePoints ? (n + kMaxLinePoints - 1) / kMaxLinePoints : 1;
    for (int s = 1; s <= units; ++s) {
        ChartLine line;
        line.colour = unit_chart_colour(s);
        for (size_t i = 0; i < n; i += stride) line.points.push_back({x_of(i), y_of(figure.value(battle.clicks[i].units[s]))});
        // When the stride skips the last click, as with 3002 clicks (3001 % 3 is 1), that click is
        // added so the line still reaches the right edge.
        if (n > 0 && (n - 1) % stride != 0)
            line.points.push_back({x_of(n - 1), y_of(figure.value(battle.clicks[n - 1].units[s]))});
        p.lines.push_back(std::move(line));
        // The click in which the unit was first found dead.
        for (size_t i = 0; i < n; ++i) {
            if (battle.clicks[i].units[s].dead != 1) continue;
            if (i > 0 && battle.clicks[i - 1].units[s].dead == 1) break;
            p.marks.push_back(ChartMark{{x_of(i), y_of(figure.value(battle.clicks[i].units[s]))}, unit_chart_colour(s)});
            break;
        }
    }
}

std::string number(double v) {
    char buffer[32];
    // Every coordinate is written with one decimal place.
    std::snprintf(buffer, sizeof buffer, "%.1f", v);
    return buffer;
}

std::string colour_text(ChartColour c) {
    char buffer[8];
    // Only the low 24 bits are used, so "#" and six hex digits fill the buffer with its
    // terminator.
    std::snprintf(buffer, sizeof buffer, "#%06x", static_cast<unsigned>(c & 0xffffff));
    return buffer;
}

std::string xml_escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
            // Other control bytes, newlines included, are dropped; bytes from 0x80 up are kept as
            // UTF-8.
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out += c;
        }
    }
    return out;
}

}  // namespace

ChartColour unit_chart_colour(int slot) {
    return slot >= 1 && slot <= kMaxUnits ? kUnitColours[static_cast<size_t>(slot)] : kChartInk;
}

ChartPicture lay_out_charts(const RunFigures& run, double width) {
    ChartPicture p;
    // Widths below kMinChartWidth are raised to it.
    p.width = std::max(width, kMinChartWidth);
    double y = kMargin;
    // An empty run still gives a picture with one line of text.
    if (run.battles.empty()) {
        add_text(p, kMargin, y + 14, "No clicks were fought.", ChartText::Anchor::Start, 12);
        y += 24;
    }
    for (const BattleFigures& battle : run.battles) {
        std::string title = "Battle " + std::to_string(battle.battleNumber) + ": " +
                            std::to_string(battle.clicks.size()) +
                            (battle.clicks.size() == 1 ? " click" : " clicks");
        add_text(p, kMargin, y + 14, title, ChartText::Anchor::Start, 14, true);
        y += 22;
        y += lay_out_legend(p, battle, y);
        for (const Figure& figure : kFigures) {
            lay_out_panel(p, battle, figure, y);
            // Moves down by kPanelHeight + kPanelGap, which is 144 with the constants above.
            y += 16 + kPanelHeight + kPanelGap - 16;
        }
        y += kMargin;
    }
    // cut is set by note_click_figures once the run reaches kMaxFigureClicks.
    if (run.cut) {
        add_text(p, kMargin, y + 12,
                 "Only the first " + std::to_string(kMaxFigureClicks) + " clicks of the run are charted.",
                 ChartText::Anchor::Start);
        y += 20;
    }
    p.height = y + kMargin;
    return p;
}

std::string chart_svg(const ChartPicture& p) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(p.width) + "\" height=\"" +
           number(p.height) + "\" viewBox=\"0 0 " + number(p.width) + " " + number(p.height) +
           "\" font-family=\"Liberation Sans, Arial, Helvetica, sans-serif\">\n";
    // A full-size paper rectangle comes first so every element lies on an opaque background.
    out += "<rect x=\"0\" y=\"0\" width=\"" + number(p.width) + "\" height=\"" + number(p.height) +
           "\" fill=\"" + colour_text(kChartPaper) + "\"/>\n";
    for (const ChartRect& r : p.rects)
        out += "<rect x=\"" + number(r.x) + "\" y=\"" + number(r.y) + "\" width=\"" + number(r.width) +
               "\" height=\"" + number(r.height) + "\" stroke=\"" + colour_text(r.stroke) + "\" fill=\"" +
               (r.filled ? colour_text(r.fill) : std::string("none")) + "\"/>\n";
    for (const ChartLine& l : p.lines) {
        if (l.points.empty()) continue;
        out += "<polyline fill=\"none\" stroke-width=\"1.5\" stroke=\"" + colour_text(l.colour) + "\" points=\"";
        for (size_t i = 0; i < l.points.size(); ++i) {
            if (i > 0) out += ' ';
            out += number(l.points[i].x) + "," + number(l.points[i].y);
        }
        out += "\"/>\n";
    }
    for (const ChartMark& m : p.marks) {
        // A death cross is two diagonals from (x - d, y - d) to (x + d, y + d) and from (x - d, y
        // + d) to (x + d, y - d).
        const double x = m.at.x, y = m.at.y, d = kChartMarkSize;
        out += "<path stroke-width=\"2\" stroke=\"" + colour_text(m.colour) + "\" d=\"M" + number(x - d) + " " +
               number(y - d) + " L" + number(x + d) + " " + number(y + d) + " M" + number(x - d) + " " +
               number(y + d) + " L" + number(x + d) + " " + number(y - d) + "\"/>\n";
    }
    for (const ChartText& t : p.texts) {
        const char* anchor = t.anchor == ChartText::Anchor::Start    ? "start"
                             : t.anchor == ChartText::Anchor::Middle ? "middle"
                                                                     : "end";
        out += "<text x=\"" + number(t.at.x) + "\" y=\"" + number(t.at.y) + "\" font-size=\"" +
               std::to_string(t.size) + "\" text-anchor=\"" + anchor + "\" fill=\"" + colour_text(t.colour) +
               "\"" + (t.bold ? " font-weight=\"bold\"" : "") + ">" + xml_escaped(t.text) + "</text>\n";
    }
    out += "</svg>\n";
    return out;
}

}  // namespace mandibax
