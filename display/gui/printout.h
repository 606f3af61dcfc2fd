// Sends a printout (a header line, then text lines) to a printer or a PDF
// file in the fixed-pitch font, page after page. Every "&Print" of the
// program prints through here.
#pragma once

class QPrinter;

namespace mandibax {

struct Printout;

// False when the printer could not be started.
bool print_printout(QPrinter& printer, const Printout& printout);

}  // namespace mandibax
