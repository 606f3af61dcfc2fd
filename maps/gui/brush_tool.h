// The brush: the left button paints the selected object into every cell
// the pointer passes, the right button erases to blank floor. Each stroke
// is one undo step.
#pragma once

#include "maps/gui/map_tool.h"

namespace mandibax {

class BrushTool : public MapTool {
public:
    using MapTool::MapTool;

    void press(QPoint cell, Qt::MouseButton button) override;
    void move(QPoint cell) override;
    void release(QPoint cell, Qt::MouseButton button) override;
    bool inStroke() const override { return button_ != Qt::NoButton; }

private:
    // Paints the straight run of cells from the last cell to `cell`: a fast
    // pointer skips cells between two moves, and each of them was passed.
    void paintTo(QPoint cell);
    char strokeCode() const;

    Qt::MouseButton button_ = Qt::NoButton;
    QPoint last_;
    int stroke_ = 0;
};

}  // namespace mandibax
