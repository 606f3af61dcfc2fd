/*
 * Builds the frameless Statistics window from green monospace labels painted over a captured
 * background. openTinted hides the window, grabs the screen area beneath it and keeps that as the
 * backdrop. retint ANDs the backdrop with the current tint, and paintEvent draws the result, so
 * the window looks like tinted glass. stepTint walks through the eleven tints, and moveOutOf
 * shifts the window off an area and grabs again. Closing clears the context's StatsOn before
 * emitting closed.
 */
#include "display/gui/statistics_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "display/gui/window_placement.h"

namespace mandibax {
namespace {

// Indexed 0..10 through statistics_tint; the order here is the order "<" and ">" step through.
constexpr QRgb kTints[] = {
    qRgb(0, 0, 0),     qRgb(255, 255, 0), qRgb(0, 255, 0),     qRgb(0, 0, 255),
    qRgb(255, 0, 0),   qRgb(255, 128, 0), qRgb(0, 255, 255),   qRgb(255, 0, 128),
    qRgb(128, 128, 128), qRgb(191, 191, 191), qRgb(255, 0, 255),
};
const QColor kLightCyan(170, 250, 250);

// "Close" answers a double click as it answers a click.
class CloseButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    // The double-click event is turned into one full click(), so it has the same effect as a
    // click.
    void mouseDoubleClickEvent(QMouseEvent*) override { click(); }
};

QLabel* green_text(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont f("Liberation Mono");
    f.setStyleHint(QFont::Monospace);
    f.setPixelSize(12);
    label->setFont(f);
    label->setStyleSheet("color: rgb(0, 255, 0); background: transparent;");
    return label;
}

}  // namespace

QColor statistics_tint(int index) {
    // An index outside 0..10 gives black, the colour at index 0.
    if (index < 0 || index > 10) index = 0;
    return QColor(kTints[index]);
}

int stepped_tint_index(int index, int delta) {
    index += delta;
    // Wrapping is uneven: 0 stepped by -1 gives 10, but 10 stepped by +1 gives 1, so index 0 is
    // reached only by stepping down from 1.
    if (index < 0) index = 10;
    if (index > 10) index = 1;
    return index;
}

QImage tinted_backdrop(const QImage& backdrop, const QColor& tint) {
    QImage out = backdrop.convertToFormat(QImage::Format_RGB32);
    // The mask is made opaque so the AND keeps the backdrop opaque. Each channel can only dim;
    // yellow, for example, keeps red and green and clears blue.
    const QRgb mask = tint.rgb() | 0xFF000000u;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) line[x] &= mask;
    }
    return out;
}

StatisticsWindow::StatisticsWindow(BattleContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), ctx_(ctx) {
    setWindowTitle("Statistics");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(1);
    QLabel* title = green_text("Statistics", this);
    QFont big = title->font();
    big.setPixelSize(16);
    big.setBold(true);
    title->setFont(big);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    header_ = green_text(QString(), this);
    layout->addWidget(header_);
    // Ten row labels, addressed by setRow as slots 1..10.
    for (int s = 0; s < 10; ++s) {
        rows_[s] = green_text(QString(), this);
        layout->addWidget(rows_[s]);
    }
    auto* buttons = new QHBoxLayout();
    auto* down = new QPushButton("<", this);
    auto* up = new QPushButton(">", this);
    down->setFixedWidth(28);
    up->setFixedWidth(28);
    auto* close = new CloseButton("Close", this);
    connect(down, &QPushButton::clicked, this, [this] { stepTint(-1); });
    connect(up, &QPushButton::clicked, this, [this] { stepTint(+1); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(down);
    buttons->addWidget(up);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // Room for the widest row: name, six figures and their separators.
    header_->setMinimumWidth(header_->fontMetrics().horizontalAdvance(QString(66, 'M')));
    adjustSize();
    // Centred after adjustSize, so the placement uses the final size.
    centerOnWorkArea(*this);
}

void StatisticsWindow::openTinted(std::optional<QColor> tint) {
    // Only the colour is set; tintIndex_ is left as it was, so the next "<" or ">" steps from the
    // old index and not from this colour.
    tint_ = tint.value_or(kLightCyan);
    hide();
    // Hidden and events processed before the grab, so the captured area shows what lies beneath
    // the window rather than the window itself.
    QApplication::processEvents();
    QImage behind;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        behind = screen->grabWindow(0, x(), y(), width(), height()).toImage();
    // With no screen or a failed grab, the backdrop is black; any tint ANDed with black stays
    // black.
    if (behind.isNull()) {
        behind = QImage(size(), QImage::Format_RGB32);
        behind.fill(Qt::black);
    }
    backdrop_ = behind;
    show();
    retint();
}

void StatisticsWindow::moveOutOf(const QRect& area) {
    const QRect frame = frameGeometry();
    // Does nothing unless the window is shown and overlaps the area.
    if (!isVisible() || !frame.intersects(area)) return;
    const QScreen* shown = screen();
    const QRect room = shown ? shown->availableGeometry() : frame.united(area);
    constexpr int kGap = 8;
    const QPoint candidates[] = {
        {frame.x(), area.bottom() + 1 + kGap},              // below
        {frame.x(), area.top() - kGap - frame.height()},    // above
        {area.right() + 1 + kGap, frame.y()},               // right
        {area.left() - kGap - frame.width(), frame.y()},    // left
    };
    // If no candidate fits on the screen, the window still goes below the area, even past the
    // screen's edge.
    QPoint to = candidates[0];
    for (const QPoint& c : candidates)
        if (room.contains(QRect(c, frame.size()))) {
            to = c;
            break;
        }
    move(to);
    // The glass shows what is behind it now.
    openTinted(tint_);
}

void StatisticsWindow::stepTint(int delta) {
    tintIndex_ = stepped_tint_index(tintIndex_, delta);
    tint_ = statistics_tint(tintIndex_);
    retint();
}

void StatisticsWindow::retint() {
    tinted_ = tinted_backdrop(backdrop_, tint_);
    update();
}

void StatisticsWindow::setHeader(const QString& text) { header_->setText(text); }

void StatisticsWindow::setRow(int slot, const QString& text) {
    // Slots outside 1..10 are ignored.
    if (slot >= 1 && slot <= 10) rows_[slot - 1]->setText(text);
}

void StatisticsWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (!tinted_.isNull()) p.drawImage(0, 0, tinted_);
}

void StatisticsWindow::closeEvent(QCloseEvent* event) {
    // Runs however the window is closed, including the Close button's QWidget::close.
    ctx_.StatsOn = 0;
    event->accept();
    emit closed();
}

}  // namespace mandibax
