// An editing tool of the map view. The view turns mouse positions into
// cells and hands a press, the moves and the release of one stroke to one
// tool; the tool changes the document only through its undo commands.
#pragma once

#include <QtCore/QPoint>
#include <vector>

#include "maps/gui/mirror_mode.h"

namespace mandibax {

class MapDocument;

// What the user chose to paint with: the selected object and the mirror.
struct PaintSettings {
    char currentCode = '0';
    MirrorMode mirror = MirrorMode::None;
};

class MapTool {
public:
    MapTool(MapDocument& document, const PaintSettings& settings) : document_(document), settings_(settings) {}
    virtual ~MapTool() = default;

    // A stroke: a press, moves with the button held, the release of that
    // button. Cells may lie outside the grid.
    virtual void press(QPoint cell, Qt::MouseButton button) = 0;
    virtual void move(QPoint cell) = 0;
    virtual void release(QPoint cell, Qt::MouseButton button) = 0;
    virtual bool inStroke() const = 0;
    // Cells the stroke will change when it ends, shown while it runs.
    virtual std::vector<QPoint> pending() const { return {}; }

protected:
    MapDocument& document_;
    const PaintSettings& settings_;
};

}  // namespace mandibax
