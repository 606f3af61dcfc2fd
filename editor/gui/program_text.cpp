/*
 * Converts program text between the core's byte strings and Qt strings, formats the line
 * indicator, and picks how to decode core messages.
 */
#include "editor/gui/program_text.h"

#include "base/windows1252.h"
#include "display/gui/qt_text.h"

namespace mandibax {

QString program_text_to_qt(const std::string& text) {
    QString shown = to_qt(text);
    // CR LF is replaced first; replacing lone CRs first would turn each CR LF into two line ends.
    shown.replace("\r\n", "\n");
    shown.replace('\r', '\n');
    return shown;
}

std::string program_text_from_qt(const QString& text) {
    QString joined = text;
    joined.replace(QChar::ParagraphSeparator, '\n');
    joined.replace("\n", "\r\n");
    return from_qt(joined);
}

QString line_indicator_text(int line) {
    std::string digits = std::to_string(line);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before each group of three digits counted from the right, except right
        // after the sign: 1234 gives "1,234" and -123 gives "-123", not "-,123".
        if (i > 0 && (digits.size() - i) % 3 == 0 && digits[i - 1] != '-') grouped += ',';
        grouped += digits[i];
    }
    return "Line: " + QString::fromStdString(grouped);
}

QString message_text(const std::string& text) {
    return is_valid_utf8(text) ? QString::fromStdString(text) : to_qt(text);
}

}  // namespace mandibax
