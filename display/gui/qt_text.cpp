/*
 * Converts text between Windows-1252 strings and QString by way of UTF-8; the way back goes one
 * QChar at a time.
 */
#include "display/gui/qt_text.h"

#include "base/windows1252.h"

namespace mandibax {

QString to_qt(const std::string& windows1252) {
    return QString::fromStdString(windows1252_to_utf8(windows1252));
}

std::string from_qt(const QString& text) {
    std::string out;
    for (QChar c : text) {
        std::string one;
        char32_t bad = 0;
        size_t offset = 0;
        // bad and offset are not read. A character that fails to convert adds exactly one '?'.
        if (utf8_to_windows1252(QString(c).toStdString(), one, bad, offset)) out += one;
        else out += '?';
    }
    return out;
}

}  // namespace mandibax
