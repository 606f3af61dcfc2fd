/*
 * Keeps one image, shown through a PictureBox, that is redrawn as a cut-out of the battle view
 * around the unit numbered by ctx_.followbug, with status and figure lines printed over it in
 * shadowed text. followFrom draws the filler, then the part of the view that lies inside the
 * arena, then the text lines. When the followed unit dies, the emblem and "Transmission Lost!" are
 * drawn once. The ten slot buttons only change ctx_.followbug. "Birds Eye" closes the window, and
 * closing resets ctx_.state.followCamView and emits closed.
 */
#include "display/gui/follow_cam_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "display/gui/picture_box.h"
#include "display/gui/sprite_store.h"
#include "display/gui/window_placement.h"
#include "base/windows1252.h"

namespace mandibax {

namespace {

// followFrom compares status_ with this text so that the lost picture is drawn only once for each
// death.
const QString kLost = QStringLiteral("Transmission Lost!");
const QString kReceiving = QStringLiteral("Receiving Transmission...");

QFont mono_font() {
    QFont f("Liberation Mono");
    f.setStyleHint(QFont::Monospace);
    f.setPixelSize(11);
    return f;
}

}  // namespace

// windowSize 2 gives 9 by 10 cells, 3 gives 7 by 7, and any other value gives 13 by 13.
QPoint follow_cam_half_size(int windowSize) {
    switch (windowSize) {
        case 2: return {9, 10};
        case 3: return {7, 7};
        default: return {13, 13};
    }
}

FollowCamWindow::FollowCamWindow(BattleContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window), ctx_(ctx) {
    setWindowTitle("FollowCam");
    picture_ = QImage(kFollowCamWidth, kFollowCamHeight, QImage::Format_RGB32);
    picture_.fill(Qt::black);
    filler_ = resource_picture(kFollowCamFiller);
    emblem_ = resource_picture(kFollowCamEmblem);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    view_ = new PictureBox(picture_, QSize(kFollowCamWidth, kFollowCamHeight), this);
    layout->addWidget(view_, 0, Qt::AlignHCenter);
    auto* row = new QHBoxLayout();
    row->setSpacing(1);
    for (int s = 1; s <= 10; ++s) {
        auto* b = new QPushButton(QString::number(s), this);
        b->setFixedWidth(26);
        // The click only sets followbug; the next followFrom picks up the new unit.
        connect(b, &QPushButton::clicked, this, [this, s] { ctx_.followbug = static_cast<int16_t>(s); });
        buttons_[s - 1] = b;
        row->addWidget(b);
    }
    viewButton_ = new QPushButton("Birds Eye", this);
    connect(viewButton_, &QPushButton::clicked, this, &QWidget::close);
    row->addWidget(viewButton_);
    layout->addLayout(row);
    adjustSize();
}

void FollowCamWindow::open() {
    showEmblem();
    setStatus("Loading Matrix...");
    printLines(false);
    // Set to -1 while the window is open; closeEvent sets it back to 0.
    ctx_.state.followCamView = -1;
    for (int s = 1; s <= 10; ++s)
        setUnitButton(s, s <= ctx_.state.unitCount && ctx_.units[s].dead == 0);
    int followed = ctx_.followbug;
    if (followed >= 1 && followed <= 10)
        setWindowTitle("Following " + QString::fromStdString(windows1252_to_utf8(ctx_.units[followed].name)));
    centerOnWorkArea(*this);
    show();
    focusFollowedButton();
    view_->update();
}

void FollowCamWindow::prepareForBattle() {
    // Unlike open, this does not check the dead flags, so every slot up to unitCount is enabled.
    for (int s = 1; s <= 10; ++s) setUnitButton(s, s <= ctx_.state.unitCount);
    setViewButtonText("Birds Eye");
    focusFollowedButton();
}

void FollowCamWindow::focusFollowedButton() {
    int followed = ctx_.followbug;
    if (followed >= 1 && followed <= 10 && buttons_[followed - 1]->isEnabled())
        buttons_[followed - 1]->setFocus();
}

void FollowCamWindow::showEmblem() {
    following_ = false;
    QPainter p(&picture_);
    if (emblem_.isNull()) picture_.fill(Qt::black);
    else p.drawImage(0, 0, emblem_);
}

void FollowCamWindow::followFrom(const QImage& view) {
    int followed = ctx_.followbug;
    // With followbug outside 1..10, the picture is left as it was.
    if (followed < 1 || followed > 10) return;
    const Unit& u = ctx_.units[followed];
    if (u.dead != 0) {
        // Once lost, later sprite draws return here without redrawing.
        if (status_ == kLost) return;
        status_ = kLost;
        showEmblem();
        printLines(false);
        view_->update();
        return;
    }
    const BattleState& st = ctx_.state;
    QPoint half = follow_cam_half_size(st.windowSize);
    QPainter p(&picture_);
    // The filler shows wherever the cut-out reaches beyond the arena.
    if (!filler_.isNull()) p.drawImage(1, 1, filler_);
    // For example, a unit at x 200 with half-width 13 and cellWidth 10 gives left 70. A unit at x
    // 100 gives left -30, so the source starts at 0 and is drawn at 31, leaving filler in the
    // first 30 columns.
    int left = u.x - half.x() * st.cellWidth;
    int top = u.y - half.y() * st.cellHeight;
    QRect source = QRect(left, top, kFollowCamWidth, kFollowCamHeight).intersected(view.rect());
    if (!source.isEmpty()) p.drawImage(QPoint(1, 1) + source.topLeft() - QPoint(left, top), view, source);
    // The painter must end before printLines opens its own painter on the same image, because a
    // QImage takes only one active painter at a time.
    p.end();
    following_ = true;
    // Leaving the lost status here lets the next death draw the lost picture again.
    if (status_ != kReceiving) status_ = kReceiving;
    printLines(true);
    view_->update();
}

void FollowCamWindow::printLine(const QString& text, QPoint at, const QColor& colour, Qt::Alignment align) {
    QPainter p(&picture_);
    p.setFont(mono_font());
    // The box is 319 by 14 pixels. Right alignment puts the clicks text at the far end of the
    // status row.
    QRect box(at.x(), at.y(), kFollowCamWidth - 8, 14);
    p.setPen(Qt::black);  // the shadow, one pixel right and below
    p.drawText(box.translated(1, 1), align | Qt::AlignVCenter, text);
    p.setPen(colour);
    p.drawText(box, align | Qt::AlignVCenter, text);
}

void FollowCamWindow::printLines(bool withFigures) {
    printLine(status_, {4, 3}, Qt::yellow, Qt::AlignLeft);
    if (!withFigures) return;
    printLine(clicks_, {4, 3}, Qt::green, Qt::AlignRight);
    // With a height of 335, the unit row is drawn at y 303 and the header at y 318.
    printLine(unitRow_, {4, kFollowCamHeight - 32}, Qt::green, Qt::AlignLeft);
    printLine(header_, {4, kFollowCamHeight - 17}, Qt::yellow, Qt::AlignLeft);
}

void FollowCamWindow::setStatus(const QString& text) {
    status_ = text;
    // While the window is hidden, the text is only stored and is painted by a later printLines.
    if (isVisible()) {
        // Idle, the emblem is put back so that status texts do not pile up;
        // while following, the next cut-out replaces the line anyway.
        if (!following_) showEmblem();
        printLine(status_, {4, 3}, Qt::yellow, Qt::AlignLeft);
        view_->update();
    }
}

// These setters only store their text; followFrom prints it on its next pass.
void FollowCamWindow::setClicks(const QString& text) { clicks_ = text; }
void FollowCamWindow::setUnitRow(const QString& text) { unitRow_ = text; }
void FollowCamWindow::setHeader(const QString& text) { header_ = text; }

void FollowCamWindow::setUnitButton(int slot, bool enabled) {
    if (slot >= 1 && slot <= 10) buttons_[slot - 1]->setEnabled(enabled);
}

void FollowCamWindow::setViewButtonText(const QString& text) { viewButton_->setText(text); }

void FollowCamWindow::closeEvent(QCloseEvent* event) {
    // closeEvent is reached both from the Birds Eye button and from the window's own close
    // control.
    ctx_.state.followCamView = 0;
    event->accept();
    emit closed();
}

}  // namespace mandibax
