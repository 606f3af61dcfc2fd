// The fixed-pitch font of the summary and the log views.
#pragma once

#include <QtGui/QFont>

class QPlainTextEdit;

namespace mandibax {

QFont fixed_pitch_font();
// Text boxes of the summary: the font above and tab stops every eight characters.
void use_summary_font(QPlainTextEdit* box);

}  // namespace mandibax
