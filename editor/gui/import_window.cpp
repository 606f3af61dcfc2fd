/*
 * Lets the player paste a program file's text into a box and save it unchanged as a file. The
 * constructor lays out the button and a no-wrap, fixed-pitch text box, then connects the button to
 * importText. importText checks the pasted text, asks the session's dialogs for a file name,
 * writes the file and emits imported with the path. The session's dialogName carries the suggested
 * name into the save dialog and keeps the chosen path afterwards.
 */
#include "editor/gui/import_window.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "base/file_io.h"
#include "display/gui/text_font.h"
#include "editor/gui/editor_dialogs.h"
#include "editor/gui/editor_session.h"
#include "editor/gui/program_text.h"
#include "editor/program_file.h"

namespace mandibax {
namespace {

// Pasted text is a program file's whole content; nothing larger opens in
// the editor, so nothing larger is imported either.
constexpr int kMaxPastedCharacters = static_cast<int>(kMaxEditorFileBytes);

}  // namespace

ImportWindow::ImportWindow(EditorSession& session, QWidget* parent) : QWidget(parent), session_(session) {
    setWindowTitle("Import encrypted text");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    auto* row = new QHBoxLayout;
    import_ = new QPushButton("Import encrypted text");
    row->addWidget(import_);
    row->addWidget(new QLabel("Use right mouse button to cut and paste"), 1);
    v->addLayout(row);
    text_ = new QPlainTextEdit;
    text_->setFont(fixed_pitch_font());
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    v->addWidget(text_, 1);
    connect(import_, &QPushButton::clicked, this, &ImportWindow::importText);
}

bool ImportWindow::importText() {
    const QString text = text_->toPlainText();
    // Either marker anywhere in the text is enough here; where it stands and whether the rest
    // decodes is left to the file reader.
    if (!text.contains("<v4ai>") && !text.contains("<start>")) {
        session_.dialogs->message(this, "This is not a valid Mandibax file");
        return false;
    }
    if (text.size() > kMaxPastedCharacters) {
        session_.dialogs->message(this, "The pasted text is too long to be a program file.");
        return false;
    }
    session_.dialogName = "import.ai";
    const QString path = session_.dialogs->saveFileName(this, session_.dialogName);
    // A blank name is taken as a cancelled dialog: nothing is written and no message is shown.
    if (path.trimmed().isEmpty()) return false;
    std::string error;
    // Line ends become CR LF, as program files hold them, and one more CR LF ends the last line.
    if (!write_file_atomically(path.toStdString(), program_text_from_qt(text) + "\r\n", error)) {
        session_.dialogs->message(this, message_text(error));
        return false;
    }
    session_.dialogName = path;
    session_.dialogs->message(this, "File imported.");
    text_->clear();
    emit imported(path);
    return true;
}

}  // namespace mandibax
