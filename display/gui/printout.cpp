#include "display/gui/printout.h"

#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>

#include "display/gui/qt_text.h"
#include "display/gui/text_font.h"
#include "engine/summary_file.h"

namespace mandibax {

bool print_printout(QPrinter& printer, const Printout& printout) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    QFont font = fixed_pitch_font();
    font.setPointSize(9);
    painter.setFont(font);
    const int lineHeight = painter.fontMetrics().lineSpacing();
    const QRect page = painter.viewport();
    int y = lineHeight;
    auto line = [&](const std::string& text) {
        if (y + lineHeight > page.height()) {
            printer.newPage();
            y = lineHeight;
        }
        painter.drawText(0, y, to_qt(text));
        y += lineHeight;
    };
    line(printout.header);
    line("");
    for (const std::string& l : printout.lines) line(l);
    return painter.end();
}

}  // namespace mandibax
