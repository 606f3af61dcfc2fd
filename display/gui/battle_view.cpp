/*
 * Draws the arena by copying sprites with a colour key onto view_ and erasing them by copying back
 * from background_; each change repaints only its rectangle, shifted by the arena's centring
 * origin. paintEvent copies the arena part of the dirty area from view_, blacks out the rest and
 * draws any live glows over it. Sprites and the key come from vidset and loadMapPictures, and
 * loadMapPictures builds view_ and background_ from the picture loadArenaBackground loaded.
 * Because loadArenaBackground nulls both buffers, it must come first, or drawing does nothing. The
 * overlay labels are child widgets floating over the arena.
 */
#include "display/gui/battle_view.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QPainter>
#include <algorithm>
#include <cstring>

#include "base/windows1252.h"
#include "engine/start_sequence.h"
#include "base/text_format.h"
#include "maps/map_codes.h"

namespace mandibax {
namespace {

// Keeps only the part inside the image: x = -2 with width 10 gives a rectangle from 0 with width
// 8, and one wholly outside gives an empty rectangle.
QRect clipped(const QImage& image, int x, int y, int width, int height) {
    return QRect(x, y, width, height).intersected(image.rect());
}

// Copies row by row with memcpy, 4 bytes a pixel, so both images must be 32-bit; the callers clip
// r so source and destination rows stay in range.
void copy_rect(const QImage& from, QImage& to, const QRect& r, QPoint at) {
    if (r.isEmpty()) return;
    const int bytes = r.width() * 4;
    for (int row = 0; row < r.height(); ++row) {
        const auto* src = reinterpret_cast<const QRgb*>(from.constScanLine(r.y() + row)) + r.x();
        auto* dst = reinterpret_cast<QRgb*>(to.scanLine(at.y() + row)) + at.x();
        std::memcpy(dst, src, bytes);
    }
}

// Mouse events pass through the label to the view underneath.
QLabel* overlay_label(QWidget* parent, const QColor& colour) {
    auto* label = new QLabel(parent);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// Roles drawn and erased within one command: scans, shells and blasts.
bool is_flash(int role) {
    // Matched by value; any role not listed here gets no afterglow.
    static constexpr int kFlashes[] = {34, 33, 35, 10, 36, 91, 11, 12, 13, 14, 15, 89, 90, 1};
    for (int r : kFlashes)
        if (r == role) return true;
    return false;
}

// addGlow drops the oldest glow once this many are live, which bounds the list and the cost of
// each paint.
constexpr std::size_t kMaxGlows = 48;

// The order matches the indices setDebugValues writes into debugValues_.
const char* const kDebugCaptions[] = {"Routine", "Command", "Random", "Shield", "Scan"};

}  // namespace

// The sprite grid of the map: a row with 16 x 16 sprites would give 45 x 16 by 32 x 16, that is
// 720 x 512.
QSize arena_size(int windowSize) {
    const WindowSizeRow& row = window_size_row(windowSize);
    return QSize(kMapWidth * row.spriteWidth, kMapHeight * row.spriteHeight);
}

// StrongFocus lets key presses reach keyPressEvent; WA_OpaquePaintEvent holds because paintEvent
// fills every dirty pixel itself.
BattleView::BattleView(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont small = font();
    small.setPointSize(8);

    clickLabel_ = overlay_label(this, Qt::yellow);
    clickLabel_->setFont(small);
    clickLabel_->setText(QString::fromStdString(click_label_text(0)));
    clickLabel_->adjustSize();

    // Slots 1 to 10 map to names_[0] to names_[9]; they stay hidden until setNameLabel or
    // showNameLabels shows them.
    for (int s = 0; s < 10; ++s) {
        names_[s] = overlay_label(this, Qt::white);
        names_[s]->setFont(small);
        names_[s]->hide();
    }

    debugPanel_ = new QWidget(this);
    debugPanel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* grid = new QGridLayout(debugPanel_);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setVerticalSpacing(0);
    QLabel* title = overlay_label(debugPanel_, Qt::green);
    title->setText("Debug Data");
    title->setFont(small);
    grid->addWidget(title, 0, 0, 1, 2);
    for (int i = 0; i < 5; ++i) {
        QLabel* caption = overlay_label(debugPanel_, Qt::green);
        caption->setText(kDebugCaptions[i]);
        caption->setFont(small);
        debugValues_[i] = overlay_label(debugPanel_, Qt::white);
        debugValues_[i]->setFont(small);
        grid->addWidget(caption, i + 1, 0);
        grid->addWidget(debugValues_[i], i + 1, 1);
    }
    // The panel sits under the click label; resizeEvent leaves both of them at the widget's
    // top-left.
    debugPanel_->move(2, clickLabel_->height() + 4);
    debugPanel_->hide();
    // view_ is still null here, so the arena width counts as 0.
    lastOrigin_ = arenaOrigin();

    glowClock_.start();
    // The timer starts only once addGlow has a glow to fade.
    glowTimer_.setInterval(30);
    connect(&glowTimer_, &QTimer::timeout, this, &BattleView::fadeGlows);
}

// Negative values count as 0. Turning the afterglow off drops the live glows, stops the timer and
// repaints the whole widget so none stays on screen; the cached glow sprites are kept.
void BattleView::setAfterglow(int milliseconds) {
    afterglowMs_ = std::max(0, milliseconds);
    if (afterglowMs_ == 0) {
        glows_.clear();
        glowTimer_.stop();
        update();
    }
}

// The first glow of each role builds a cached ARGB copy of the sprite in which key-coloured pixels
// become 0, fully transparent, so QPainter shows only the sprite itself; vidset empties the cache.
void BattleView::addGlow(int role, const QImage& sprite, const QRect& rect) {
    QImage& glow = glowSprites_[role];
    if (glow.isNull()) {
        glow = sprite.convertToFormat(QImage::Format_ARGB32);
        const QRgb key = key_ | 0xFF000000u;
        for (int y = 0; y < glow.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(glow.scanLine(y));
            for (int x = 0; x < glow.width(); ++x)
                if ((line[x] | 0xFF000000u) == key) line[x] = 0;
        }
    }
    // Glows are appended at the back, so the front one is the oldest.
    if (glows_.size() >= kMaxGlows) glows_.erase(glows_.begin());
    // Fades at now plus the afterglow: with the clock at 5000 and an afterglow of 200, fadeGlows
    // removes it at its first tick at or after 5200.
    glows_.push_back({role, rect, glowClock_.elapsed() + afterglowMs_});
    if (!glowTimer_.isActive()) glowTimer_.start();
}

// Runs every 30 ms from glowTimer_: drops the glows whose time has come and stops the timer once
// none are left.
void BattleView::fadeGlows() {
    const qint64 now = glowClock_.elapsed();
    auto gone = std::remove_if(glows_.begin(), glows_.end(), [&](const Glow& g) { return g.until <= now; });
    for (auto it = gone; it != glows_.end(); ++it) refresh(it->rect);
    glows_.erase(gone, glows_.end());
    if (glows_.empty()) glowTimer_.stop();
}

// Before any arena exists the hint is the arena of window size 1.
QSize BattleView::sizeHint() const {
    return view_.isNull() ? arena_size(1) : view_.size();
}

// Centred across, at the top: a widget 800 wide with an arena 720 wide gives x = 40; a narrower
// widget clamps x to 0.
QPoint BattleView::arenaOrigin() const {
    int arenaWidth = view_.isNull() ? 0 : view_.width();
    return QPoint(std::max(0, (width() - arenaWidth) / 2), 0);
}

// Turns arena coordinates into widget coordinates; an empty rectangle, such as a draw clipped away
// completely, schedules no repaint.
void BattleView::refresh(const QRect& arenaRect) {
    if (!arenaRect.isEmpty()) update(arenaRect.translated(arenaOrigin()));
}

// Sprites of the new size make the cached glow sprites and live glows stale. The key comes from
// pixel (1, 1) of the first unit sprite, when that sprite loaded.
void BattleView::vidset(int windowSize) {
    sprites_.load(catalogue_roles(), windowSize);
    for (QImage& g : glowSprites_) g = QImage();
    glows_.clear();
    if (const QImage* first = sprites_.sprite(kFirstUnitSprite)) key_ = first->pixel(1, 1);
}

// The key is taken from the blank floor picture when it loaded, otherwise the earlier key stays;
// the return value drops the alpha byte and gives 0xRRGGBB.
uint32_t BattleView::loadMapPictures(int windowSize) {
    sprites_.load(map_picture_roles(), windowSize);
    ensureArena(windowSize);
    if (const QImage* floor = sprites_.sprite(kBlankFloorPicture)) key_ = floor->pixel(1, 1);
    return key_ & 0xFFFFFF;
}

void BattleView::loadArenaBackground(const std::string& pictureFile) {
    // A missing picture leaves the arena black; the arena's size comes with
    // the map pictures.
    loadedBackground_ = QImage();
    if (!pictureFile.empty()) loadedBackground_.load(QString::fromStdString(pictureFile));
    // With both buffers null, every drawing call does nothing until ensureArena builds them again.
    view_ = background_ = QImage();
}

// The arena is at least the sprite grid and grows to cover the picture: a 720 x 512 grid with an
// 800 x 500 picture gives 800 x 512. background_ becomes a separate copy of this starting picture,
// and the minimum size keeps the layout from shrinking the widget below the arena.
void BattleView::ensureArena(int windowSize) {
    QSize size = arena_size(windowSize);
    if (!loadedBackground_.isNull()) size = size.expandedTo(loadedBackground_.size());
    view_ = QImage(size, QImage::Format_RGB32);
    view_.fill(Qt::black);
    if (!loadedBackground_.isNull()) {
        QPainter p(&view_);
        p.drawImage(0, 0, loadedBackground_);
    }
    background_ = view_.copy();
    setMinimumSize(view_.size());
    lastOrigin_ = arenaOrigin();
    updateGeometry();
    update();
}

void BattleView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The arena stays centred; what floats on it moves along.
    QPoint shift = arenaOrigin() - lastOrigin_;
    lastOrigin_ = arenaOrigin();
    if (shift.isNull()) return;
    // Only direct children move, and the click label and debug panel stay fixed at the top-left,
    // so in effect the name labels follow the arena.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child != clickLabel_ && child != debugPanel_) child->move(child->pos() + shift);
}

// Whatever is on view_ now, such as the map pictures, becomes part of what drawit erases back to.
void BattleView::keepArenaAsBackground() {
    background_ = view_.copy();
}

// The loaded picture goes too, so the next ensureArena without a new picture starts from black.
void BattleView::clearArena() {
    glows_.clear();
    view_ = background_ = scratch_ = QImage();
    loadedBackground_ = QImage();
    update();
}

// Width and height are capped at the sprite's size so the sprite is never read past its edge, and
// the rectangle is clipped to the target. A pixel equal to the key, alpha ignored, is skipped.
// With x = -3, r starts at column 0 and the source at sprite column 3.
void BattleView::blitKeyed(QImage& target, const QImage& sprite, int x, int y, int width, int height) {
    width = std::min(width, sprite.width());
    height = std::min(height, sprite.height());
    QRect r = clipped(target, x, y, width, height);
    if (r.isEmpty()) return;
    const QRgb key = key_ | 0xFF000000u;
    for (int row = r.top(); row <= r.bottom(); ++row) {
        const auto* src = reinterpret_cast<const QRgb*>(sprite.constScanLine(row - y)) + (r.left() - x);
        auto* dst = reinterpret_cast<QRgb*>(target.scanLine(row)) + r.left();
        for (int k = 0; k < r.width(); ++k)
            if ((src[k] | 0xFF000000u) != key) dst[k] = src[k];
    }
}

// Draws onto view_ only, not the background, so a later drawit over the same rectangle erases it.
// Flash roles add a glow while the afterglow is on, and spritePainted is emitted after every draw.
void BattleView::paintit(int role, int x, int y, int width, int height) {
    if (textMode_ || view_.isNull()) return;
    const QImage* sprite = sprites_.sprite(role);
    if (sprite == nullptr) return;
    blitKeyed(view_, *sprite, x, y, width, height);
    refresh(clipped(view_, x, y, width, height));
    if (afterglowMs_ > 0 && is_flash(role)) addGlow(role, *sprite, QRect(x, y, width, height));
    emit spritePainted();
}

// Drawn into both buffers, so the node stays when drawit erases sprites over it.
void BattleView::paintNodeTarget(int x, int y, int width, int height) {
    if (textMode_ || view_.isNull()) return;
    const QImage* sprite = sprites_.sprite(kPictureNode);
    if (sprite == nullptr) return;
    blitKeyed(background_, *sprite, x, y, width, height);
    blitKeyed(view_, *sprite, x, y, width, height);
    refresh(clipped(view_, x, y, width, height));
}

// Erasing copies the background back over the rectangle; nothing happens when the two buffers
// differ in size.
void BattleView::drawit(int x, int y, int width, int height) {
    if (textMode_ || view_.isNull() || background_.size() != view_.size()) return;
    QRect r = clipped(view_, x, y, width, height);
    copy_rect(background_, view_, r, r.topLeft());
    refresh(r);
}

// The scratch buffer only grows, never shrinks. It is filled black first, so any part of the
// rectangle outside the arena stays black: with x = -1, arena column 0 goes to scratch column 1
// and scratch column 0 stays black.
void BattleView::saveScratch(int x, int y, int width, int height) {
    if (textMode_ || view_.isNull() || width <= 0 || height <= 0) return;
    if (scratch_.width() < width || scratch_.height() < height)
        scratch_ = QImage(width, height, QImage::Format_RGB32);
    scratch_.fill(Qt::black);
    QRect r = clipped(view_, x, y, width, height);
    copy_rect(view_, scratch_, r, r.topLeft() - QPoint(x, y));
}

// r is limited both to the arena and to the scratch buffer's extent placed at (x, y), then
// translated back into scratch coordinates as the source.
void BattleView::restoreScratch(int x, int y, int width, int height) {
    if (textMode_ || view_.isNull() || scratch_.isNull()) return;
    QRect r = clipped(view_, x, y, width, height)
                  .intersected(QRect(x, y, scratch_.width(), scratch_.height()));
    copy_rect(scratch_, view_, r.translated(-x, -y), r.topLeft());
    refresh(r);
}

// adjustSize makes the label fit its new text.
void BattleView::setClickLabel(const QString& text) {
    clickLabel_->setText(text);
    clickLabel_->adjustSize();
}

// Slots outside 1 to 10 are ignored. The position is taken relative to the arena origin, so the
// label sits on the centred arena, and resizeEvent moves it along when the origin shifts.
void BattleView::setNameLabel(int slot, const QString& text, int x, int y, bool visible) {
    if (slot < 1 || slot > 10) return;
    QLabel* label = names_[slot - 1];
    label->setText(text);
    // Measuring the text is the costly part, done every click: a label
    // nobody sees is measured when it is shown.
    const bool shown = visible && !textMode_;
    if (shown) label->adjustSize();
    label->move(arenaOrigin() + QPoint(x, y));
    label->setVisible(shown);
}

// Slots above unitCount are hidden whatever `visible` says, and Text Mode hides all of them.
void BattleView::showNameLabels(bool visible, int unitCount) {
    for (int s = 1; s <= 10; ++s) {
        const bool shown = visible && s <= unitCount && !textMode_;
        if (shown) names_[s - 1]->adjustSize();
        names_[s - 1]->setVisible(shown);
    }
}

void BattleView::showDebugOverlay(bool visible) {
    debugPanel_->setVisible(visible);
    // Raised so the panel lies above the name labels, which are also children of the view.
    if (visible) debugPanel_->raise();
}

// Battle texts are Windows-1252 and are converted to UTF-8 for Qt. repaint() paints the labels at
// once instead of waiting for the event loop to run.
void BattleView::setDebugValues(const DebugOverlay& values) {
    auto text = [](std::string_view s) { return QString::fromStdString(windows1252_to_utf8(s)); };
    // The routine stays until the next line that passes a label.
    if (!values.routine.empty()) debugValues_[0]->setText(text(values.routine));
    debugValues_[1]->setText(text(values.command));
    debugValues_[2]->setText(QString::number(values.random));
    debugValues_[3]->setText(text(values.shield));
    debugValues_[4]->setText(text(values.scan));
    for (QLabel* l : debugValues_) l->repaint();
}

void BattleView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect dirty = event->rect();
    const QPoint origin = arenaOrigin();
    const QRect arena = view_.isNull() ? QRect() : QRect(origin, view_.size());
    // Only what lies outside the arena is filled; the arena part is copied.
    QRegion outside = QRegion(dirty).subtracted(arena);
    for (const QRect& r : outside) p.fillRect(r, Qt::black);
    QRect inside = dirty.intersected(arena);
    // The source rectangle is the same area translated into view_'s own coordinates.
    if (!inside.isEmpty()) p.drawImage(inside.topLeft(), view_, inside.translated(-origin));
    if (glows_.empty() || inside.isEmpty()) return;
    // The clip keeps glows from spilling past the repainted part of the arena.
    p.setClipRect(inside);
    // Glows are drawn in list order, so newer ones land on top of older ones.
    for (const Glow& g : glows_)
        if (g.rect.translated(origin).intersects(inside))
            p.drawImage(g.rect.topLeft() + origin, glowSprites_[g.role]);
}

// Uses the beep hook when set, otherwise the system beep. A key that produces a character rings
// twice, and Escape rings once more before escapePressed is called. The event is accepted, so it
// does not reach the parent.
void BattleView::keyPressEvent(QKeyEvent* event) {
    auto ring = [this] {
        if (beep) beep();
        else QApplication::beep();
    };
    ring();                                // every key going down
    if (!event->text().isEmpty()) ring();  // and once more for a character
    if (event->key() == Qt::Key_Escape) {
        ring();
        if (escapePressed) escapePressed();
    }
    event->accept();
}

}  // namespace mandibax
