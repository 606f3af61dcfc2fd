/*
 * Draws the setup screen's map preview on a widget whose size is fixed to the preview's twip size
 * converted to pixels. setMap reads the map file and turns its cells into preview boxes, leaving
 * none when the file cannot be read; setBackground loads the picture, or clears it for an empty
 * path. Each setter only stores its result and asks for a repaint; paintEvent draws the picture or
 * a dark fill, then every box scaled from twips onto the widget, then a grey border.
 */
#include "shell/map_preview.h"

#include <QtGui/QPainter>

#include "maps/map_file.h"
#include "display/gui/twips.h"

namespace mandibax {

MapPreview::MapPreview(QWidget* parent) : QWidget(parent) {
    setFixedSize(px(kPreviewWidth), px(kPreviewHeight));
    setToolTip("Preview of the currently selected map and background.");
}

void MapPreview::setMap(const std::string& mapPath) {
    std::optional<MapFileText> map = mapText(mapPath);
    boxes_ = map ? preview_boxes(map->cells) : std::vector<PreviewBox>();
    update();
}

void MapPreview::setBackground(const QString& picturePath) {
    background_ = picturePath.isEmpty() ? QPixmap() : QPixmap(picturePath);
    update();
}

void MapPreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (background_.isNull()) p.fillRect(rect(), QColor(24, 32, 48));
    else p.drawPixmap(rect(), background_);
    // Boxes are laid out in twips; scale them onto the widget.
    const double sx = double(width()) / kPreviewWidth, sy = double(height()) / kPreviewHeight;
    for (const PreviewBox& b : boxes_) {
        // The colour is packed as 0xRRGGBB: 0x336699 gives red 0x33, green 0x66, blue 0x99.
        QColor c((b.colour >> 16) & 0xff, (b.colour >> 8) & 0xff, b.colour & 0xff);
        p.fillRect(QRectF(b.left * sx, b.top * sy, kPreviewCellWidth * sx, kPreviewCellHeight * sy), c);
    }
    p.setPen(QColor(90, 90, 90));
    // Shrinking the rectangle by one pixel keeps the border's right and bottom lines inside the
    // widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace mandibax
