/*
 * Shows a ReplayPicture inside the widget. The picture holds an image at a cell size chosen for
 * the widget's size, and this view paints it centred with black margins. showScene keeps a pointer
 * to the caller's scene so that a resize can redraw it at the new cell size. useSpriteSet and
 * clearArena drop that pointer.
 */
#include "replay/gui/replay_arena_view.h"

#include <QPaintEvent>
#include <QPainter>

namespace mandibax {

ReplayArenaView::ReplayArenaView(QWidget* parent) : QWidget(parent), picture_(std::make_unique<ReplayPicture>(1)) {
    // paintEvent fills every exposed pixel, black margins or picture, so Qt needs no background
    // erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(kMapWidth * 4, kMapHeight * 4);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

ReplayArenaView::~ReplayArenaView() = default;

void ReplayArenaView::useSpriteSet(int windowSize) {
    // A new picture is made only when the window size differs; otherwise the existing one is kept
    // and cleared.
    if (picture_->windowSize() != windowSize) picture_ = std::make_unique<ReplayPicture>(windowSize);
    scene_ = nullptr;
    fitCells();
    picture_->clear();
    updateGeometry();
    update();
}

void ReplayArenaView::showScene(const ReplayScene& scene, int ringedSlot) {
    scene_ = &scene;
    ringed_ = ringedSlot;
    QRect changed = picture_->show(scene, ringedSlot);
    // The changed area comes in picture coordinates and is shifted by the centring offset before
    // the repaint.
    if (!changed.isEmpty()) update(changed.translated(pictureRect().topLeft()));
}

void ReplayArenaView::clearArena() {
    scene_ = nullptr;
    picture_->clear();
    update();
}

QRect ReplayArenaView::pictureRect() const {
    QSize size = picture_->image().size();
    // When the picture is larger than the widget, the offsets go negative and the picture is
    // cropped evenly on both sides.
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

QSize ReplayArenaView::sizeHint() const {
    QSize cell = picture_->spriteSize();
    return QSize(kMapWidth * cell.width(), kMapHeight * cell.height());
}

void ReplayArenaView::fitCells() {
    QSize cell = picture_->cellSizeFor(size());
    // An unchanged cell size needs no new picture, so a resize within the same size step redraws
    // nothing.
    if (cell == picture_->cellSize()) return;
    picture_->setCellSize(cell);
    if (scene_) picture_->show(*scene_, ringed_);
}

void ReplayArenaView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitCells();
    update();
}

void ReplayArenaView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    QRect at = pictureRect();
    QRegion margins = QRegion(event->rect()).subtracted(at);
    for (const QRect& r : margins) p.fillRect(r, Qt::black);
    QRect part = event->rect().intersected(at);
    if (!part.isEmpty()) p.drawImage(part.topLeft(), picture_->image(), part.translated(-at.topLeft()));
}

}  // namespace mandibax
