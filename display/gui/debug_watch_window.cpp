/*
 * Shows a read-only copy of the context's debug buffer in a dialog with Close and Print buttons.
 * showBuffer copies the buffer in each time it is called, so the text is whatever the buffer held
 * at that moment. Print runs the print dialog and, only when it is accepted, printTo, which builds
 * the printout from the same buffer and sends it to the printer.
 */
#include "display/gui/debug_watch_window.h"

#include <QtGui/QGuiApplication>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "display/gui/printout.h"
#include "display/gui/qt_text.h"
#include "display/gui/text_font.h"
#include "engine/summary_file.h"

namespace mandibax {

DebugWatchWindow::DebugWatchWindow(BattleContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName("debugWatch");
    setWindowTitle("DADA Debug watch");
    auto* frame = new QGroupBox("DADA Debug watch");
    text_ = new QPlainTextEdit;
    text_->setObjectName("debugWatchText");
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    use_summary_font(text_);
    close_ = new QPushButton("&Close");
    print_ = new QPushButton("&Print");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(close_);
    buttons->addWidget(print_);
    buttons->addStretch();
    auto* inner = new QVBoxLayout(frame);
    inner->addLayout(buttons);
    inner->addWidget(text_, 1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(frame);
    resize(720, 480);
    // Close only hides the dialog, so the widgets survive and a later showBuffer can reuse them.
    connect(close_, &QPushButton::clicked, this, &QWidget::hide);
    connect(print_, &QPushButton::clicked, this, &DebugWatchWindow::print);
}

void DebugWatchWindow::showBuffer() {
    // Carriage returns are stripped so that only '\n' ends each line in the view.
    text_->setPlainText(to_qt(ctx_.debugBuffer).remove('\r'));
    show();
    raise();
    activateWindow();
}

void DebugWatchWindow::print() {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle("Print debug watch");
    if (dialog.exec() != QDialog::Accepted) return;
    // A failed printout says nothing: the player sees no page come out.
    printTo(printer);
}

bool DebugWatchWindow::printTo(QPrinter& printer) {
    // The wait cursor is restored on every path, since nothing between here and the restore
    // returns early.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    std::optional<Printout> printout = prepare_printout(ctx_, "Debug Watch Printout ", ctx_.debugBuffer);
    // print_printout runs only when prepare_printout produced a printout; an empty optional gives
    // false.
    bool printed = printout && print_printout(printer, *printout);
    QGuiApplication::restoreOverrideCursor();
    return printed;
}

}  // namespace mandibax
