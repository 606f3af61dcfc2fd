// The rectangle (shift + drag): fills the rectangle between the pressed
// cell and the released cell with the selected object (the right button
// with blank floor), in one undo step.
#pragma once

#include "maps/gui/map_tool.h"

namespace mandibax {

class RectangleTool : public MapTool {
public:
    using MapTool::MapTool;

    void press(QPoint cell, Qt::MouseButton button) override;
    void move(QPoint cell) override;
    void release(QPoint cell, Qt::MouseButton button) override;
    bool inStroke() const override { return button_ != Qt::NoButton; }
    std::vector<QPoint> pending() const override;

private:
    char fillCode() const;

    Qt::MouseButton button_ = Qt::NoButton;
    QPoint anchor_, corner_;
};

}  // namespace mandibax
