/*
 * Answers the editor's questions with Qt's standard dialogs, each titled with the program name.
 * Every ask method turns cancelling into false or an empty optional.
 */
#include "maps/gui/map_editor_dialogs.h"

#include <QtWidgets/QFileDialog>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QMessageBox>

namespace mandibax {

namespace {
const char* const kTitle = "Mandibax";
}

bool QtMapEditorDialogs::askYesNo(QWidget* parent, const QString& question) {
    return QMessageBox::question(parent, kTitle, question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

std::optional<QString> QtMapEditorDialogs::askText(QWidget* parent, const QString& prompt) {
    bool ok = false;
    QString text = QInputDialog::getText(parent, kTitle, prompt, QLineEdit::Normal, QString(), &ok);
    // Pressing OK with an empty box still returns an empty string; only cancelling gives nothing.
    if (!ok) return std::nullopt;
    return text;
}

std::optional<QString> QtMapEditorDialogs::askSaveFile(QWidget* parent, const QString& preset) {
    QString file = QFileDialog::getSaveFileName(parent, "Save", preset, "Map Files (*.map)");
    // getSaveFileName returns an empty name when cancelled, so an empty name counts as cancelled.
    if (file.isEmpty()) return std::nullopt;
    return file;
}

void QtMapEditorDialogs::tell(QWidget* parent, const QString& message) {
    QMessageBox::information(parent, kTitle, message);
}

}  // namespace mandibax
