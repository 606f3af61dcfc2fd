// "Import encrypted text": enciphered text pasted from a mail is written
// unchanged into a program file, once a marker shows it is one.
#pragma once

#include <QtWidgets/QWidget>

class QPlainTextEdit;
class QPushButton;

namespace mandibax {

struct EditorSession;

class ImportWindow : public QWidget {
    Q_OBJECT
public:
    explicit ImportWindow(EditorSession& session, QWidget* parent = nullptr);

    // True when a file was written.
    bool importText();

    QPlainTextEdit* textBox() const { return text_; }
    QPushButton* importButton() const { return import_; }

signals:
    void imported(const QString& path);

private:
    EditorSession& session_;
    QPushButton* import_;
    QPlainTextEdit* text_;
};

}  // namespace mandibax
