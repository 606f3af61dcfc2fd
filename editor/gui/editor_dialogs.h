// The questions the editor asks: file names, the password, "Save Changes?",
// messages and the printer. One object per editor shell answers them; the
// program's is made of Qt's dialogs, tests give answers of their own.
#pragma once

#include <QtCore/QString>
#include <memory>
#include <optional>

class QPrinter;
class QWidget;

namespace mandibax {

class EditorDialogs {
public:
    virtual ~EditorDialogs() = default;
    // The open and save dialogs ("AI Files (*.ai)"), starting at `proposed`.
    // Empty when cancelled.
    virtual QString openFileName(QWidget* parent, const QString& proposed) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& proposed) = 0;
    // "Password required:", masked; nothing when cancelled.
    virtual std::optional<QString> password(QWidget* parent) = 0;
    // A question with Yes and No.
    virtual bool yes(QWidget* parent, const QString& question) = 0;
    virtual void message(QWidget* parent, const QString& text) = 0;
    // The print dialog; false when cancelled.
    virtual bool choosePrinter(QWidget* parent, QPrinter& printer) = 0;
};

std::unique_ptr<EditorDialogs> make_qt_editor_dialogs();

}  // namespace mandibax
