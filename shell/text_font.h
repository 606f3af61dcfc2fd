// The fixed-pitch font of the summary and the log views.
#pragma once

#include <QtGui/QFont>

class QPlainTextEdit;

namespace mandibax {

QFont fixedPitchFont();
// Text boxes of the summary: the font above and tab stops every eight characters.
void useSummaryFont(QPlainTextEdit* box);

}  // namespace mandibax
