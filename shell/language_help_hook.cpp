/*
 * Builds an unparented, read-only plain-text window that shows help.rtf from the game folder with
 * its RTF markup stripped by regular expressions. If the file cannot be read, it shows a not-found
 * note instead.
 */
#include "shell/language_help_hook.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QPlainTextEdit>

#include "base/file_io.h"
#include "base/game_folder.h"
#include "display/gui/qt_text.h"
#include "display/gui/text_font.h"
#include "shell/main_window.h"

namespace mandibax {
namespace {

// A stand-in's reading of RTF: paragraphs kept, control words, groups of
// destinations and braces dropped.
QString rtf_as_plain_text(QString rtf) {
    // The order matters. Destination groups go first while their braces still mark them. Then \par
    // and \pard become line breaks before the general control-word pass would delete them.
    rtf.replace(QRegularExpression(R"(\{\\\*[^{}]*\})"), "");
    rtf.replace(QRegularExpression(R"(\\par[d]?\b ?)"), "\n");
    rtf.replace(QRegularExpression(R"(\\[a-zA-Z]+-?\d* ?)"), "");
    rtf.remove('{').remove('}');
    return rtf.trimmed();
}

}  // namespace

QWidget* make_language_help_window(MainWindow& window) {
    auto* box = new QPlainTextEdit;
    box->setWindowTitle("Zibbit A.I. Command Language");
    box->setReadOnly(true);
    box->setFont(fixed_pitch_font());
    const std::string path = find_in_folder(window.context().path, "help.rtf");
    std::optional<std::string> rtf = read_whole_file(path);
    box->setPlainText(rtf ? rtf_as_plain_text(to_qt(*rtf)) : QString("help.rtf was not found in the game folder."));
    return box;
}

}  // namespace mandibax
