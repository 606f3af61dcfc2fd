/*
 * Answers the editor's questions with Qt's modal dialogs; each method blocks until its dialog
 * closes. The class is hidden in this file and is reached only through make_qt_editor_dialogs,
 * which EditorSession calls for its default.
 */
#include "editor/gui/editor_dialogs.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QMessageBox>

namespace mandibax {
namespace {

const QString kFilter = "AI Files (*.ai)";

// Dialogs start in the game folder (the working directory) unless the
// proposed name carries a folder of its own.
QString starting_point(const QString& proposed) {
    QFileInfo info(proposed);
    // An absolute name is passed through unchanged; a bare "a.ai" becomes the working directory's
    // path joined with "a.ai".
    return info.isAbsolute() ? proposed : QDir::current().filePath(proposed);
}

class QtEditorDialogs : public EditorDialogs {
public:
    QString openFileName(QWidget* parent, const QString& proposed) override {
        return QFileDialog::getOpenFileName(parent, "Open", starting_point(proposed), kFilter);
    }
    QString saveFileName(QWidget* parent, const QString& proposed) override {
        return QFileDialog::getSaveFileName(parent, "Save As", starting_point(proposed), kFilter);
    }
    std::optional<QString> password(QWidget* parent) override {
        bool ok = false;
        QString answer =
            QInputDialog::getText(parent, "Zibbit A.I. File Builder", "Password required:", QLineEdit::Password, {}, &ok);
        // Cancel gives nothing, while OK on an empty field gives an empty string, so callers can
        // tell the two apart.
        if (!ok) return std::nullopt;
        return answer;
    }
    bool yes(QWidget* parent, const QString& question) override {
        return QMessageBox::question(parent, "Zibbit A.I. File Builder", question, QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
    }
    void message(QWidget* parent, const QString& text) override {
        QMessageBox::information(parent, "Zibbit A.I. File Builder", text);
    }
    bool choosePrinter(QWidget* parent, QPrinter& printer) override {
        QPrintDialog dialog(&printer, parent);
        // The dialog writes the chosen settings into `printer` itself; only Accepted counts as a
        // choice.
        return dialog.exec() == QDialog::Accepted;
    }
};

}  // namespace

std::unique_ptr<EditorDialogs> make_qt_editor_dialogs() { return std::make_unique<QtEditorDialogs>(); }

}  // namespace mandibax
