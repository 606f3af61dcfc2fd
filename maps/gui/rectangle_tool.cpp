/*
 * Turns a press, drag and release of one mouse button into a filled rectangle of cells. press
 * fixes the anchor, move tracks the opposite corner, and release paints every pending cell as one
 * new stroke and ends the stroke. While dragging, pending() lists the cells that release would
 * paint.
 */
#include "maps/gui/rectangle_tool.h"

#include <algorithm>

#include "maps/gui/map_document.h"
#include "maps/map_codes.h"

namespace mandibax {

namespace {

// A drag beyond the map's edge fills up to the edge.
QPoint clamped(QPoint cell) {
    // Each axis is held to the grid separately, so a drag to column 60 fills only up to column 44.
    return {std::clamp(cell.x(), 0, kMapWidth - 1), std::clamp(cell.y(), 0, kMapHeight - 1)};
}

}  // namespace

char RectangleTool::fillCode() const { return button_ == Qt::RightButton ? '0' : settings_.currentCode; }

void RectangleTool::press(QPoint cell, Qt::MouseButton button) {
    // A second press during a drag, or a middle-button press, is ignored, so the anchor stays put.
    if (inStroke() || (button != Qt::LeftButton && button != Qt::RightButton)) return;
    button_ = button;
    anchor_ = corner_ = clamped(cell);
}

void RectangleTool::move(QPoint cell) {
    if (inStroke()) corner_ = clamped(cell);
}

void RectangleTool::release(QPoint cell, Qt::MouseButton button) {
    if (button != button_) return;
    corner_ = clamped(cell);
    document_.paint(pending(), fillCode(), document_.newStroke(),
                    button_ == Qt::RightButton ? QStringLiteral("Erase rectangle") : QStringLiteral("Fill rectangle"));
    button_ = Qt::NoButton;
}

std::vector<QPoint> RectangleTool::pending() const {
    std::vector<QPoint> cells;
    if (!inStroke()) return cells;
    char code = fillCode();
    // Rows and columns run from the smaller end to the larger, so dragging up or left works too.
    // For example, anchor (5,2) and corner (3,4) give columns 3..5 and rows 2..4: nine cells
    // before settings_.mirror adds its cells.
    for (int row = std::min(anchor_.y(), corner_.y()); row <= std::max(anchor_.y(), corner_.y()); ++row)
        for (int column = std::min(anchor_.x(), corner_.x()); column <= std::max(anchor_.x(), corner_.x()); ++column)
            for (QPoint c : mirrored_cells({column, row}, settings_.mirror, code)) cells.push_back(c);
    return cells;
}

}  // namespace mandibax
