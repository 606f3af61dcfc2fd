// The rich-text box of the documentation viewers: a read-only document read
// from a file of the game folder, searched for the contents titles and printed.
#pragma once

#include <QtWidgets/QTextEdit>

class QPrintDialog;
class QPrinter;

namespace mandibax {

class DocumentView : public QTextEdit {
    Q_OBJECT
public:
    explicit DocumentView(QWidget* parent = nullptr);

    // Shows an RTF file, or a file of plain Windows-1252 text. An unreadable
    // or oversized file leaves the view empty and answers false.
    bool loadFile(const QString& path);

    // Where `text` occurs (exact letter case) in the plain text, searching
    // from 1-based position `from`; 1-based, 0 when it does not occur.
    int find(const QString& text, int from = 1) const;
    // Puts the caret before the character at 1-based position `position` so
    // that its line comes to the top of the view.
    void showAt(int position);
    // Selects `length` characters from 1-based position `position`.
    void selectAt(int position, int length);

    // "&Print": the print dialog without page ranges, offering (and
    // choosing) the selection when text is selected; then the document, or
    // its selection, printed with the busy pointer.
    void print();
    void setUpPrintDialog(QPrintDialog& dialog) const;
    // Prints as the dialog left `printer` set: the selection or everything.
    void printTo(QPrinter& printer) const;
};

}  // namespace mandibax
