/*
 * Turns replay scenes into one RGB image of kMapWidth by kMapHeight cells. The constructor loads
 * the window size's sprites, makes their key colour transparent and sets the cell to the sprite
 * size. setCellSize stretches the sprites and rebuilds a black image. show then compares each
 * scene cell with its copy in shown_ and redraws only the cells that differ, or whose unit ring
 * appeared or vanished. shown_ is kept in step with image_, so drawing must go through drawCell or
 * clear.
 */
#include "replay/gui/replay_picture.h"

#include <QPainter>
#include <algorithm>

#include "display/gui/sprite_store.h"
#include "engine/start_sequence.h"

namespace mandibax {
namespace {

// The 16-colour palette's colours the replay draws its shapes in.
const QColor kBrightGreen(0, 255, 0);
const QColor kBrightRed(255, 0, 0);
const QColor kBrightWhite(255, 255, 255);
const QColor kLightMagenta(255, 0, 255);

// Every picture a replay cell can hold.
constexpr int kReplayPictures[] = {28, 29, 30, 2, 17, 18, 19, 20, 86, 22, 16,
                                   5,  4,  8,  9, 7, 6,  24, 25, 23, 26};

// Pixels are compared with alpha forced opaque, so a key pixel matches whatever alpha it had. Each
// match becomes 0, fully transparent.
QImage keyed(const QImage& picture, QRgb key) {
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    key |= 0xFF000000u;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] | 0xFF000000u) == key) line[x] = 0;
    }
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

ReplayPicture::ReplayPicture(int windowSize) : windowSize_(std::clamp(windowSize, 1, 3)) {
    const WindowSizeRow& row = window_size_row(windowSize_);
    spriteSize_ = QSize(row.spriteWidth, row.spriteHeight);
    loadSprites();
    setCellSize(spriteSize_);
}

void ReplayPicture::loadSprites() {
    QImage first = resource_picture(resource_number(kFirstUnitSprite, windowSize_));
    // The key is pixel (1, 1) of the first unit sprite, or magenta without that picture. A picture
    // that fails to load leaves its raw_ entry null, and its mark then draws nothing.
    QRgb key = first.isNull() ? qRgb(255, 0, 255) : first.pixel(1, 1);
    for (int role : kReplayPictures) {
        QImage picture = resource_picture(resource_number(role, windowSize_));
        if (!picture.isNull()) raw_[role] = keyed(picture, key);
    }
}

QSize ReplayPicture::cellSizeFor(QSize area) const {
    // The smaller ratio keeps the whole map inside area. For example, 10 x 10 sprites in a 1000 x
    // 640 area for 45 x 32 cells give min(2.22, 2) = 2, which is a 20 x 20 cell.
    double scale = std::min(area.width() / double(kMapWidth * spriteSize_.width()),
                            area.height() / double(kMapHeight * spriteSize_.height()));
    int width = std::max(2, static_cast<int>(spriteSize_.width() * scale));
    int height = std::max(2, static_cast<int>(spriteSize_.height() * scale));
    return QSize(width, height);
}

void ReplayPicture::setCellSize(QSize cell) {
    cell = cell.expandedTo(QSize(2, 2));
    // The constructor's call always gets past this because image_ is still null.
    if (cell == cell_ && !image_.isNull()) return;
    cell_ = cell;
    for (size_t role = 0; role < raw_.size(); ++role)
        sprites_[role] = raw_[role].isNull() || raw_[role].size() == cell_
                             ? raw_[role]
                             : raw_[role].scaled(cell_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image_ = QImage(kMapWidth * cell_.width(), kMapHeight * cell_.height(), QImage::Format_RGB32);
    // clear also empties shown_, so the next show redraws every cell that is not empty.
    clear();
}

void ReplayPicture::clear() {
    image_.fill(Qt::black);
    for (ReplayCell& c : shown_) c.clear();
}

QRect ReplayPicture::cellRect(int column, int row) const {
    return QRect(column * cell_.width(), row * cell_.height(), cell_.width(), cell_.height());
}

QRect ReplayPicture::show(const ReplayScene& scene, int ringedSlot) {
    const ReplayMark before = ring_mark(ringed_), now = ring_mark(ringedSlot);
    const bool ringMoved = ringedSlot != ringed_;
    ringed_ = ringedSlot;
    QRect changed;
    QPainter painter;   // begun at the first changed cell: most steps change a few
    for (int row = 0; row < kMapHeight; ++row) {
        for (int column = 0; column < kMapWidth; ++column) {
            const ReplayCell& cell = scene.cell(column, row);
            ReplayCell& shown = shown_[static_cast<size_t>(row) * kMapWidth + column];
            // The ring comes from ringed_, which was set above. A cell holding the old or new
            // ringed unit's mark is redrawn when the ring moves, even if its marks are unchanged.
            if (cell == shown && !(ringMoved && (cell.holds(before) || cell.holds(now)))) continue;
            if (!painter.isActive()) painter.begin(&image_);
            drawCell(painter, column, row, cell);
            shown = cell;
            changed |= cellRect(column, row);
        }
    }
    // The result is empty when nothing changed, and then the painter was never begun.
    return changed;
}

void ReplayPicture::drawCell(QPainter& painter, int column, int row, const ReplayCell& cell) {
    const QRect r = cellRect(column, row);
    // Nothing drawn for a cell may reach its neighbours.
    painter.setClipRect(r);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The cell is filled black first, then its marks are drawn in order, so later marks cover
    // earlier ones.
    painter.fillRect(r, Qt::black);
    const QPointF centre(r.x() + r.width() / 2.0, r.y() + r.height() / 2.0);
    auto circle = [&](const QColor& colour, double width, double radius) {
        // Antialiasing is used only for rings, so sprites and the node box stay sharp.
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(colour, width));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, radius, radius);
        painter.setRenderHint(QPainter::Antialiasing, false);
    };
    for (int k = 0; k < cell.count; ++k) {
        ReplayMark mark = cell.marks[static_cast<size_t>(k)];
        switch (mark) {
            case kMarkDischarge: circle(kBrightRed, 3, r.height() / 3.0); break;
            case kMarkShot: circle(kBrightWhite, 3, r.height() / 4.0); break;
            case kMarkNodeBox:
                painter.setPen(QPen(kLightMagenta, 0));
                painter.setBrush(Qt::NoBrush);
                // A zero-width pen draws one pixel, and shrinking the rectangle by one keeps its
                // right and bottom edges inside the cell.
                painter.drawRect(r.adjusted(0, 0, -1, -1));
                break;
            default:
                // A nonzero slot means a unit position, ringed only for the selected unit. Any
                // other mark is a sprite index, drawn only if it is in range and loaded.
                if (int slot = ringed_slot(mark)) {
                    if (slot == ringed_) circle(kBrightGreen, 2, r.height() / 3.0);
                } else if (mark < sprites_.size() && !sprites_[mark].isNull()) {
                    painter.drawImage(r.topLeft(), sprites_[mark]);
                }
        }
    }
}

}  // namespace mandibax
