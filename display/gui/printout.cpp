#include "display/gui/printout.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>
#include <algorithm>

#include "display/gui/qt_text.h"
#include "display/gui/text_font.h"
#include "engine/summary_file.h"

namespace mandibax {

namespace {

constexpr double kLargestPoints = 9;          // the summary box's own size
constexpr double kSmallestUprightPoints = 7;  // below this the page is turned
constexpr double kSmallestPoints = 6;         // below this long lines go on over further lines
constexpr double kLeastMarginMm = 10;         // what most printers can reach

// The page's printable width and height in the printer's pixels.
QRect page_area(QPrinter& printer) { return printer.pageLayout().paintRectPixels(printer.resolution()); }

QFont font_at(double points) {
    QFont font = fixed_pitch_font();
    font.setPointSizeF(points);
    font.setKerning(false);
    return font;
}

// How many characters of the font at `points` fit the page's width.
int columns_at(QPrinter& printer, double points) {
    double advance = QFontMetricsF(font_at(points), &printer).horizontalAdvance(QString(100, 'M')) / 100;
    return static_cast<int>(page_area(printer).width() / advance);
}

// The largest size, in tenths of a point down from the largest printed, at
// which `columns` characters fit the page's width; 0 when none down to the
// smallest does.
double fitting_points(QPrinter& printer, int columns) {
    for (int tenths = static_cast<int>(kLargestPoints * 10); tenths >= kSmallestPoints * 10; --tenths)
        if (columns_at(printer, tenths / 10.0) >= columns) return tenths / 10.0;
    return 0;
}

void ensure_margins(QPrinter& printer) {
    QMarginsF m = printer.pageLayout().margins(QPageLayout::Millimeter);
    QMarginsF least(std::max(m.left(), kLeastMarginMm), std::max(m.top(), kLeastMarginMm),
                    std::max(m.right(), kLeastMarginMm), std::max(m.bottom(), kLeastMarginMm));
    if (least != m) printer.setPageMargins(least, QPageLayout::Millimeter);
}

}  // namespace

QString expand_tabs(const QString& line) {
    if (!line.contains('\t')) return line;
    QString out;
    for (QChar c : line) {
        if (c != '\t') {
            out += c;
            continue;
        }
        do out += ' ';
        while (out.size() % 8 != 0);
    }
    return out;
}

PrintoutLayout lay_out_printout(QPrinter& printer, const Printout& printout) {
    PrintoutLayout layout;
    layout.lines << expand_tabs(to_qt(printout.header)) << QString();
    for (const std::string& l : printout.lines) layout.lines << expand_tabs(to_qt(l));
    int widest = 0;
    for (const QString& l : layout.lines) widest = std::max(widest, static_cast<int>(l.size()));

    ensure_margins(printer);
    double points = fitting_points(printer, widest);
    if (points < kSmallestUprightPoints && printer.pageLayout().orientation() == QPageLayout::Portrait) {
        printer.setPageOrientation(QPageLayout::Landscape);
        // A line too wide for either is carried over fewer times on the wider page.
        double turned = fitting_points(printer, widest);
        if (turned >= points) points = turned;
        else printer.setPageOrientation(QPageLayout::Portrait);
    }
    points = std::max(points, kSmallestPoints);
    layout.font = font_at(points);
    layout.orientation = printer.pageLayout().orientation();

    // What still does not fit goes on over further lines, cut at the page's width.
    const int columns = std::max(1, columns_at(printer, points));
    if (widest > columns) {
        QStringList wrapped;
        for (const QString& l : layout.lines) {
            if (l.size() <= columns) wrapped << l;
            for (int at = 0; l.size() > columns && at < l.size(); at += columns) wrapped << l.mid(at, columns);
        }
        layout.lines = wrapped;
    }
    return layout;
}

bool print_printout(QPrinter& printer, const Printout& printout) {
    PrintoutLayout layout = lay_out_printout(printer, printout);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    painter.setFont(layout.font);
    const QFontMetricsF metrics(layout.font, &printer);
    const double lineHeight = metrics.lineSpacing();
    const double pageHeight = page_area(printer).height();
    double baseline = metrics.ascent();
    for (const QString& line : layout.lines) {
        if (baseline + metrics.descent() > pageHeight) {
            printer.newPage();
            baseline = metrics.ascent();
        }
        painter.drawText(QPointF(0, baseline), line);
        baseline += lineHeight;
    }
    return painter.end();
}

}  // namespace mandibax
