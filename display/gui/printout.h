// Sends a printout (a header line, then text lines) to a printer or a PDF
// file in the fixed-pitch font, page after page. Every "&Print" of the
// program prints through here.
#pragma once

#include <QtGui/QFont>
#include <QtGui/QPageLayout>
#include <QtCore/QStringList>

class QPrinter;

namespace mandibax {

struct Printout;

// How a printout goes on the printer's pages: the fixed-pitch font at the
// size that fits the widest line on the page, the page's orientation, and
// the lines as printed.
struct PrintoutLayout {
    QFont font;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QStringList lines;   // the header, an empty line, then the text
};

// Tabs expanded to stops every eight columns, as the summary box shows them.
QString expand_tabs(const QString& line);

// Chooses the layout for `printer` and sets its orientation and margins:
// the font at up to 9 points, as large as lets the widest line fit; a
// landscape page when an upright one would need less than 7 points; lines
// wider than the page even at 6 points go on over further lines.
PrintoutLayout lay_out_printout(QPrinter& printer, const Printout& printout);

// False when the printer could not be started.
bool print_printout(QPrinter& printer, const Printout& printout);

}  // namespace mandibax
