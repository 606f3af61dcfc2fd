/*
 * Draws a caption whose parts are split at runs of blanks, each part at the left edge of its
 * control. alignTo installs this caption as an event filter on the controls, and any move or
 * resize of one of them causes a repaint. partPositions turns the controls' current places into x
 * offsets, and paintEvent draws the parts at those offsets.
 */
#include "shell/column_caption.h"

#include <QtCore/QEvent>
#include <QtCore/QRegularExpression>
#include <QtGui/QPainter>

namespace mandibax {

namespace {

// The gap left between two parts that would otherwise touch.
constexpr int kPartGap = 8;

}  // namespace

ColumnCaption::ColumnCaption(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // Runs of two or more blanks part the words; a single blank belongs to them.
    for (const QString& p : text.split(QRegularExpression("\\s{2,}"), Qt::SkipEmptyParts)) parts_ << p;
    // An ignored horizontal policy, with a minimum width of 0 below, keeps the caption from
    // widening the row it heads.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ColumnCaption::alignTo(const std::vector<QWidget*>& columns) {
    // Filters come off the old controls first, so their moves no longer repaint this caption.
    for (QWidget* w : columns_) w->removeEventFilter(this);
    columns_ = columns;
    for (QWidget* w : columns_) w->installEventFilter(this);
    update();
}

std::vector<int> ColumnCaption::partPositions() const {
    const QFontMetrics metrics(font());
    std::vector<int> at;
    int end = 0;
    for (int i = 0; i < parts_.size(); ++i) {
        int x = i == 0 ? 0 : end + kPartGap;
        if (i < static_cast<int>(columns_.size()) && columns_[i]) {
            // The control's left edge in this caption's coordinates.
            int column = columns_[i]->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x();
            // For example, with a first part 60 wide, a second control at 40 gives max(68, 40) =
            // 68, while one at 100 gives 100.
            x = std::max(i == 0 ? 0 : end + kPartGap, column);
        }
        at.push_back(x);
        end = x + metrics.horizontalAdvance(parts_[i]);
    }
    return at;
}

QSize ColumnCaption::sizeHint() const {
    const QFontMetrics metrics(font());
    int width = 0;
    // Each part, the last included, is counted with one gap after it.
    for (const QString& p : parts_) width += metrics.horizontalAdvance(p) + kPartGap;
    return QSize(width, metrics.height() + 2);
}

QSize ColumnCaption::minimumSizeHint() const { return QSize(0, sizeHint().height()); }

void ColumnCaption::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    const std::vector<int> at = partPositions();
    for (int i = 0; i < parts_.size(); ++i)
        p.drawText(QRect(at[i], 0, width() - at[i], height()), Qt::AlignLeft | Qt::AlignVCenter, parts_[i]);
}

bool ColumnCaption::eventFilter(QObject* watched, QEvent* event) {
    // Controls moving or resizing change where the parts belong; the event is still passed on, so
    // the watched control gets it too.
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) update();
    return QLabel::eventFilter(watched, event);
}

}  // namespace mandibax
