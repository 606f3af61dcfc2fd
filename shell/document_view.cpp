#include "shell/document_view.h"

#include <QtCore/QFile>
#include <QtGui/QTextCursor>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>

#include "display/gui/qt_text.h"
#include "shell/rtf_reader.h"

namespace mandibax {

DocumentView::DocumentView(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    // A caret in a read-only text: the contents list and "&Find" move it.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setUndoRedoEnabled(false);
}

bool DocumentView::loadFile(const QString& path) {
    QFile file(path);
    QByteArray bytes;
    bool ok = file.open(QIODevice::ReadOnly) && file.size() <= kRtfSizeLimit;
    if (ok) bytes = file.read(kRtfSizeLimit + 1);
    ok = ok && bytes.size() <= kRtfSizeLimit;
    QTextDocument* doc = document();
    if (!ok) {
        doc->clear();
        return false;
    }
    if (!read_rtf(bytes, *doc)) setPlainText(to_qt(bytes.toStdString()).remove('\r'));
    moveCursor(QTextCursor::Start);
    return true;
}

int DocumentView::find(const QString& text, int from) const {
    if (text.isEmpty() || from < 1) return 0;
    qsizetype at = document()->toPlainText().indexOf(text, from - 1, Qt::CaseSensitive);
    return at < 0 ? 0 : static_cast<int>(at) + 1;
}

void DocumentView::showAt(int position) {
    // Going to the end first makes the view scroll up to the place, so the
    // place ends at the top rather than at the bottom.
    moveCursor(QTextCursor::End);
    ensureCursorVisible();
    QTextCursor c = textCursor();
    c.setPosition(position - 1);
    setTextCursor(c);
    ensureCursorVisible();
}

void DocumentView::selectAt(int position, int length) {
    QTextCursor c = textCursor();
    c.setPosition(position - 1);
    c.setPosition(position - 1 + length, QTextCursor::KeepAnchor);
    setTextCursor(c);
    ensureCursorVisible();
}

void DocumentView::setUpPrintDialog(QPrintDialog& dialog) const {
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    const bool selected = textCursor().hasSelection();
    dialog.setOption(QAbstractPrintDialog::PrintSelection, selected);
    dialog.setPrintRange(selected ? QAbstractPrintDialog::Selection : QAbstractPrintDialog::AllPages);
}

void DocumentView::printTo(QPrinter& printer) const {
    // QTextEdit prints the selection alone when the printer asks for it.
    QTextEdit::print(&printer);
}

void DocumentView::print() {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    setUpPrintDialog(dialog);
    if (dialog.exec() != QDialog::Accepted) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    printTo(printer);
    QApplication::restoreOverrideCursor();
}

}  // namespace mandibax
