// The documentation is rich text (RTF), which Qt does not read: this small
// reader turns it into a QTextDocument. It knows groups, paragraphs, line
// breaks and tabs, bold, italic, underline and strike-through, font sizes,
// the font and colour tables, paragraph alignment, indents and spacing,
// \'hh and \uN characters, and skips what it does not show (pictures,
// style sheets, document information and every {\*...} destination).
#pragma once

#include <QtCore/QByteArrayView>

class QTextDocument;

namespace mandibax {

// Bigger input is refused: the supplied documents are a small fraction of it.
constexpr qsizetype kRtfSizeLimit = 8 * 1024 * 1024;

// Replaces the content of `document` with the RTF text `rtf`. False, with the
// document left empty, when the text is not RTF or exceeds the size limit.
// Any damage within the text only costs what it damages.
bool read_rtf(QByteArrayView rtf, QTextDocument& document);

}  // namespace mandibax
