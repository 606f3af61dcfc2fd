#include "shell/summary_screen.h"

#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "engine/summary_file.h"
#include "shell/main_window.h"
#include "display/gui/debug_watch_window.h"
#include "display/gui/printout.h"
#include "display/gui/qt_text.h"
#include "display/gui/text_font.h"

namespace mandibax {

SummaryScreen::SummaryScreen(MainWindow& window) : window_(window) {
    auto* frame = new QGroupBox("Battle Summary", this);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame);
    text_ = new QPlainTextEdit;
    text_->setReadOnly(true);
    use_summary_font(text_);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    fileName_ = new QLineEdit;
    close_ = new QPushButton("&Close");
    print_ = new QPushButton("&Print");
    save_ = new QPushButton("&Save to file");
    debugWatch_ = new QPushButton("&Debug watch");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(close_);
    buttons->addWidget(print_);
    buttons->addWidget(debugWatch_);
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addWidget(fileName_, 1);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(text_, 1);
    layout->addLayout(buttons);

    connect(close_, &QPushButton::clicked, this, [this] { window_.openSetupScreen(); });
    connect(save_, &QPushButton::clicked, this, &SummaryScreen::save);
    connect(print_, &QPushButton::clicked, this, &SummaryScreen::print);
    connect(debugWatch_, &QPushButton::clicked, this, &SummaryScreen::showDebugWatch);
}

void SummaryScreen::showDebugWatch() {
    auto* watch = findChild<DebugWatchWindow*>();
    if (!watch) watch = new DebugWatchWindow(window_.context(), this);
    watch->showBuffer();
}

void SummaryScreen::showSummary() {
    BattleContext& ctx = window_.context();
    text_->setPlainText(to_qt(ctx.state.summary).remove('\r'));
    fileName_->setText(to_qt(ctx.settings.summaryFile));
}

void SummaryScreen::save() {
    BattleContext& ctx = window_.context();
    ctx.settings.summaryFile = from_qt(fileName_->text().trimmed());
    save_summary(ctx);
}

void SummaryScreen::print() {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle("Print summary");
    if (dialog.exec() != QDialog::Accepted) return;
    if (!printTo(printer)) window_.frontEnd().messageBox("The summary could not be prepared for printing.");
}

bool SummaryScreen::printTo(QPrinter& printer) {
    std::optional<Printout> printout = summary_printout(window_.context());
    return printout && print_printout(printer, *printout);
}

}  // namespace mandibax
