#include "maps/gui/brush_tool.h"

#include <cstdlib>

#include "maps/gui/map_document.h"

namespace mandibax {

namespace {

// The cells of a line from `a` to `b`, both ends included.
std::vector<QPoint> line_cells(QPoint a, QPoint b) {
    std::vector<QPoint> cells;
    int dx = std::abs(b.x() - a.x()), dy = -std::abs(b.y() - a.y());
    int sx = a.x() < b.x() ? 1 : -1, sy = a.y() < b.y() ? 1 : -1;
    int error = dx + dy;
    for (QPoint p = a;;) {
        cells.push_back(p);
        if (p == b) break;
        int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            p.rx() += sx;
        }
        if (twice <= dx) {
            error += dx;
            p.ry() += sy;
        }
    }
    return cells;
}

}  // namespace

char BrushTool::strokeCode() const { return button_ == Qt::RightButton ? '0' : settings_.currentCode; }

void BrushTool::press(QPoint cell, Qt::MouseButton button) {
    if (inStroke() || (button != Qt::LeftButton && button != Qt::RightButton)) return;
    button_ = button;
    stroke_ = document_.newStroke();
    last_ = cell;
    paintTo(cell);
}

void BrushTool::move(QPoint cell) {
    if (inStroke()) paintTo(cell);
}

void BrushTool::release(QPoint cell, Qt::MouseButton button) {
    if (button != button_) return;
    // The release is the last cell passed. A right stroke ends with it: its
    // click erases like the rest of the stroke and never paints.
    paintTo(cell);
    button_ = Qt::NoButton;
}

void BrushTool::paintTo(QPoint cell) {
    char code = strokeCode();
    std::vector<QPoint> cells;
    for (QPoint passed : line_cells(last_, cell))
        for (QPoint c : mirrored_cells(passed, settings_.mirror, code)) cells.push_back(c);
    last_ = cell;
    document_.paint(cells, code, stroke_, button_ == Qt::RightButton ? QStringLiteral("Erase") : QStringLiteral("Paint"));
}

}  // namespace mandibax
