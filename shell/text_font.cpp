#include "shell/text_font.h"

#include <QtGui/QFontDatabase>

namespace mandibax {

QFont fixedPitchFont() {
    QFont font("Liberation Mono");
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSize(9);
    return font;
}

}  // namespace mandibax
