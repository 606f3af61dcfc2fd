// The map picture of the editor: draws the document cell by cell and turns
// the mouse into cells for the tools. Shift at the press picks the
// rectangle, otherwise the brush paints.
#pragma once

#include <QtWidgets/QWidget>
#include <array>
#include <memory>

#include "display/gui/sprite_store.h"
#include "maps/gui/map_tool.h"

namespace mandibax {

class MapDocument;

class MapView : public QWidget {
    Q_OBJECT
public:
    MapView(MapDocument& document, const PaintSettings& settings, QWidget* parent = nullptr);
    ~MapView() override;

    // Pictures and cell size of a window size (1..3), blank floor with or
    // without grid lines, drawn over the arena's background picture (a null
    // image: black) as the battle draws them.
    void setPictures(int editSize, bool gridLines, const QImage& background);
    QSize cellSize() const { return cellSize_; }
    // The cell under a point of the picture: each axis (pixel - half a cell)
    // / cell, rounded half to even. May lie outside the grid.
    QPoint cellAt(QPoint pixel) const;
    // The picture a cell's code is drawn with (its role), for tests.
    int pictureOf(QPoint cell) const;
    // One cell of the background with the picture `role` on it.
    QImage tile(int role) const;
    bool gridLines() const { return gridLines_; }

signals:
    // Every move over the picture, with the cell under the pointer.
    void pointerMoved(QPoint cell);
    // A move with no button or with the left button held.
    void pointerOverMapWithoutRightButton();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect cellRect(QPoint cell) const;

    MapDocument& document_;
    std::array<QImage, 100> pictures_;   // by role, the colour key transparent
    QImage background_;
    QSize cellSize_{13, 12};
    bool gridLines_ = false;
    std::unique_ptr<MapTool> brush_;
    std::unique_ptr<MapTool> rectangle_;
    MapTool* active_ = nullptr;
};

}  // namespace mandibax
