/*
 * Builds the 9-point fixed-pitch font and applies it to summary text boxes with tab stops eight
 * spaces apart.
 */
#include "shell/text_font.h"

#include <QtGui/QFontMetricsF>
#include <QtWidgets/QPlainTextEdit>

namespace mandibax {

QFont fixedPitchFont() {
    QFont font("Liberation Mono");
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSize(9);
    return font;
}

}  // namespace mandibax

namespace mandibax {

void useSummaryFont(QPlainTextEdit* box) {
    box->setFont(fixedPitchFont());
    // The space is measured in the font the box holds after setFont.
    box->setTabStopDistance(QFontMetricsF(box->font()).horizontalAdvance(' ') * 8);
}

}  // namespace mandibax
