/*
 * Paints a laid-out chart picture inside a scroll area and lays it out again when the figures or
 * the width change. showFigures stores the figures, and layOut rebuilds picture_ for the
 * viewport's width and sizes the canvas to it. The canvas holds a reference to picture_, so
 * replacing the picture in place and calling update is all a repaint needs. Only width changes
 * redo the layout; a change of height alone keeps the current picture.
 */
#include "display/gui/battle_charts_view.h"

#include <QPainter>
#include <QPolygonF>
#include <QResizeEvent>
#include <QScrollBar>

namespace mandibax {
namespace {

// The chart colour is taken as a QRgb; fromRgb ignores its alpha byte.
QColor colour_of(ChartColour c) { return QColor::fromRgb(static_cast<QRgb>(c)); }

// Draws in layers: paper, rectangles, lines, marks, then texts, so text lies on top of everything
// else.
void paint_picture(QPainter& p, const ChartPicture& picture) {
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(0, 0, picture.width, picture.height), colour_of(kChartPaper));
    for (const ChartRect& r : picture.rects) {
        p.setPen(QPen(colour_of(r.stroke), 1));
        p.setBrush(r.filled ? QBrush(colour_of(r.fill)) : Qt::NoBrush);
        p.drawRect(QRectF(r.x, r.y, r.width, r.height));
    }
    // Lines and marks are never filled, whatever brush the last rectangle left set.
    p.setBrush(Qt::NoBrush);
    for (const ChartLine& l : picture.lines) {
        QPolygonF points;
        for (const ChartPoint& pt : l.points) points << QPointF(pt.x, pt.y);
        p.setPen(QPen(colour_of(l.colour), 1.5));
        p.drawPolyline(points);
    }
    for (const ChartMark& m : picture.marks) {
        // Each mark is an X made of two diagonals that reach kChartMarkSize from its centre in
        // each direction.
        const double d = kChartMarkSize;
        p.setPen(QPen(colour_of(m.colour), 2));
        p.drawLine(QPointF(m.at.x - d, m.at.y - d), QPointF(m.at.x + d, m.at.y + d));
        p.drawLine(QPointF(m.at.x - d, m.at.y + d), QPointF(m.at.x + d, m.at.y - d));
    }
    for (const ChartText& t : picture.texts) {
        QFont font = p.font();
        font.setPixelSize(t.size);
        font.setBold(t.bold);
        p.setFont(font);
        p.setPen(colour_of(t.colour));
        const QString text = QString::fromStdString(t.text);
        double x = t.at.x;
        const double width = QFontMetricsF(font).horizontalAdvance(text);
        // Depending on the anchor, at.x is where the text starts, its middle or its end; at.y is
        // the baseline given to drawText.
        if (t.anchor == ChartText::Anchor::Middle) x -= width / 2;
        if (t.anchor == ChartText::Anchor::End) x -= width;
        p.drawText(QPointF(x, t.at.y), text);
    }
}

class ChartCanvas : public QWidget {
public:
    ChartCanvas(const ChartPicture& picture, QWidget* parent) : QWidget(parent), picture_(picture) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paint_picture(p, picture_);
    }

private:
    const ChartPicture& picture_;
};

}  // namespace

BattleChartsView::BattleChartsView(QWidget* parent) : QScrollArea(parent) {
    setObjectName("battleCharts");
    canvas_ = new ChartCanvas(picture_, this);
    setWidget(canvas_);
    // Not resizable: the canvas keeps the picture's size, and the area scrolls over it.
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);   // the width charts are laid out for stays put
    setBackgroundRole(QPalette::Base);
}

void BattleChartsView::showFigures(const RunFigures& figures) {
    figures_ = figures;
    layOut();
}

void BattleChartsView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    if (event->size().width() != event->oldSize().width()) layOut();
}

void BattleChartsView::layOut() {
    // The layout is made for the viewport's width, which excludes the always-shown vertical scroll
    // bar.
    picture_ = lay_out_charts(figures_, viewport()->width());
    canvas_->resize(static_cast<int>(picture_.width), static_cast<int>(picture_.height) + 1);
    canvas_->update();
}

}  // namespace mandibax
