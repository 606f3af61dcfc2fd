// The replay arena as pixels. Every cell is drawn from its marks alone (black,
// then each picture or shape in order), so a cell shows the same pixels
// however its scene was reached; only the cells that changed are drawn again.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <array>

#include "replay/replay_scene.h"

namespace mandibax {

class ReplayPicture {
public:
    // The sprite set of a window size (1..3) and its cell size.
    explicit ReplayPicture(int windowSize = 1);

    int windowSize() const { return windowSize_; }
    // The cell of the chosen sprite set, before any scaling.
    QSize spriteSize() const { return spriteSize_; }
    QSize cellSize() const { return cell_; }
    // Pictures are stretched to `cell` (at least 2 x 2); everything is drawn again.
    void setCellSize(QSize cell);
    // The largest cell that fits 45 x 32 cells into `area` with the sprite set's proportions.
    QSize cellSizeFor(QSize area) const;

    // Black, as before the map is drawn.
    void clear();
    // Draws the cells of `scene` that differ from those shown, with the ring
    // of unit `ringedSlot` only (0: none); the area drawn.
    QRect show(const ReplayScene& scene, int ringedSlot);
    const QImage& image() const { return image_; }
    QRect cellRect(int column, int row) const;

private:
    void loadSprites();
    void drawCell(class QPainter& painter, int column, int row, const ReplayCell& cell);

    int windowSize_;
    QSize spriteSize_;
    QSize cell_;
    QImage image_;
    std::array<QImage, 100> raw_{};       // the set's pictures, the colour key made transparent
    std::array<QImage, 100> sprites_{};   // the same at the cell size
    std::array<ReplayCell, kMapCellCount> shown_{};   // what each cell of the image shows
    int ringed_ = 0;
};

}  // namespace mandibax
