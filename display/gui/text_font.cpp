/*
 * Supplies the fixed-pitch 9-point Liberation Mono font and applies it to summary text boxes, with
 * tab stops eight spaces wide.
 */
#include "display/gui/text_font.h"

#include <QtGui/QFontMetricsF>
#include <QtWidgets/QPlainTextEdit>

namespace mandibax {

QFont fixed_pitch_font() {
    QFont font("Liberation Mono");
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSize(9);
    return font;
}

}  // namespace mandibax

namespace mandibax {

void use_summary_font(QPlainTextEdit* box) {
    box->setFont(fixed_pitch_font());
    // The space width is measured from the box's font after setting it, so the tab stops follow
    // the font actually in use.
    box->setTabStopDistance(QFontMetricsF(box->font()).horizontalAdvance(' ') * 8);
}

}  // namespace mandibax
