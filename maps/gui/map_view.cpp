/*
 * Draws the map document and passes mouse input to the editing tools. setPictures loads the
 * pictures of one window size, keyed transparent, and a fixed background; paintEvent covers each
 * dirty area with that background and then draws each cell's picture. The brush or the rectangle
 * tool gets a stroke, chosen at the press by Shift and held in active_ until the tool reports the
 * stroke over. The view repaints whenever the document's cells change.
 */
#include "maps/gui/map_view.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <algorithm>

#include "base/text_format.h"
#include "engine/start_sequence.h"
#include "maps/gui/brush_tool.h"
#include "maps/gui/editor_codes.h"
#include "maps/gui/map_document.h"
#include "maps/gui/rectangle_tool.h"
#include "maps/map_codes.h"

namespace mandibax {

MapView::MapView(MapDocument& document, const PaintSettings& settings, QWidget* parent)
    : QWidget(parent),
      document_(document),
      brush_(std::make_unique<BrushTool>(document, settings)),
      rectangle_(std::make_unique<RectangleTool>(document, settings)) {
    // Tracking is needed so that moves with no button held still emit pointerMoved.
    setMouseTracking(true);
    // paintEvent covers every dirty pixel with the background first, so Qt does not have to clear
    // the widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
    connect(&document_, &MapDocument::cellsChanged, this, qOverload<>(&QWidget::update));
    // Gives the view a size and pictures before the window loads a map.
    setPictures(1, false, QImage());
}

MapView::~MapView() = default;

void MapView::setPictures(int editSize, bool gridLines, const QImage& background) {
    const WindowSizeRow& row = window_size_row(editSize);
    cellSize_ = QSize(row.spriteWidth, row.spriteHeight);
    gridLines_ = gridLines;
    SpriteStore sprites;
    sprites.load(map_picture_roles(), editSize);
    const QImage* floor = sprites.sprite(kBlankFloorPicture);
    // The colour key is pixel (1,1) of the blank floor, or 0 when that picture is missing.
    QRgb key = floor ? floor->pixel(1, 1) : 0;
    // Clearing first means a role with no picture in the new size stays null and is skipped when
    // drawn.
    pictures_ = {};
    for (int role : map_picture_roles())
        if (const QImage* p = sprites.sprite(role)) pictures_[role] = key_transparent(*p, key);
    setFixedSize(kMapWidth * cellSize_.width(), kMapHeight * cellSize_.height());
    background_ = QImage(size(), QImage::Format_RGB32);
    background_.fill(Qt::black);
    // The given background is drawn at the top left over black, so any part it does not cover
    // stays black.
    QPainter(&background_).drawImage(0, 0, background);
    update();
}

QImage MapView::tile(int role) const {
    // Each tile takes its ground from the top-left cell of the background, whatever cell it stands
    // for.
    QImage t = background_.copy(QRect(QPoint(0, 0), cellSize_));
    if (role >= 0 && role < static_cast<int>(pictures_.size()) && !pictures_[role].isNull())
        QPainter(&t).drawImage(t.rect(), pictures_[role]);
    return t;
}

QPoint MapView::cellAt(QPoint pixel) const {
    auto axis = [](int position, int size) {
        // Each axis is shifted by half a cell before rounding. With a width of 13, x=13 gives 0.5
        // and rounds to 0, while x=26 gives 1.5 and rounds to 2.
        return static_cast<int>(round_half_even((position - size / 2.0) / size));
    };
    return {axis(pixel.x(), cellSize_.width()), axis(pixel.y(), cellSize_.height())};
}

int MapView::pictureOf(QPoint cell) const { return editor_picture(document_.code(cell), gridLines_); }

QRect MapView::cellRect(QPoint cell) const {
    return QRect(QPoint(cell.x() * cellSize_.width(), cell.y() * cellSize_.height()), cellSize_);
}

void MapView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect dirty = event->rect();
    painter.drawImage(dirty, background_, dirty);
    for (int row = 0; row < kMapHeight; ++row)
        for (int column = 0; column < kMapWidth; ++column) {
            QRect r = cellRect({column, row});
            // Only cells touching the dirty area are redrawn.
            if (!r.intersects(dirty)) continue;
            // A null picture leaves the background showing in that cell.
            const QImage& p = pictures_[pictureOf({column, row})];
            if (!p.isNull()) painter.drawImage(r, p);
        }
    if (!active_) return;
    // The cells a rectangle will fill when the button is let go.
    painter.setPen(Qt::NoPen);
    // The yellow is translucent, so the cell pictures show through the preview.
    painter.setBrush(QColor(255, 255, 0, 110));
    for (QPoint cell : active_->pending())
        if (MapDocument::inGrid(cell)) painter.drawRect(cellRect(cell));
}

void MapView::mousePressEvent(QMouseEvent* event) {
    // A press during a running stroke, such as a second button, is ignored, so one tool keeps the
    // whole stroke.
    if (active_ && active_->inStroke()) return;
    active_ = (event->modifiers() & Qt::ShiftModifier) ? rectangle_.get() : brush_.get();
    active_->press(cellAt(event->position().toPoint()), event->button());
    // When the press starts no stroke, no tool stays active, and later moves reach none.
    if (!active_->inStroke()) active_ = nullptr;
    update();
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
    QPoint cell = cellAt(event->position().toPoint());
    emit pointerMoved(cell);
    // This fires on moves with no right button held, as well as with the left button held.
    if (!(event->buttons() & Qt::RightButton)) emit pointerOverMapWithoutRightButton();
    if (active_) {
        active_->move(cell);
        // Only a preview needs a repaint here, since changes to the document trigger update
        // through cellsChanged.
        if (!active_->pending().empty()) update();
    }
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
    if (!active_) return;
    active_->release(cellAt(event->position().toPoint()), event->button());
    // The tool decides whether this release ends its stroke. Releasing a different button may
    // leave it running.
    if (!active_->inStroke()) active_ = nullptr;
    update();
}

}  // namespace mandibax
