/*
 * Shows a finished battle's summary as read-only text and lets the player save it, print it, open
 * the debug watch or switch to charts. A stacked widget holds the text and the charts view, and
 * one button swaps between them, its label naming the page it leads to. showSummary fills the
 * text, the file name and the charts from the battle context, returns to the text page and scrolls
 * to the results. The debug watch is made once as a child window, then reused.
 */
#include "shell/summary_screen.h"

#include <QtPrintSupport/QPrintDialog>
#include <QtGui/QTextDocument>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include "base/debug_trace.h"
#include "base/text_format.h"
#include "engine/summary_file.h"
#include "shell/main_window.h"
#include "display/gui/battle_charts_view.h"
#include "display/gui/debug_watch_window.h"
#include "display/gui/printout.h"
#include "display/gui/qt_text.h"
#include "display/gui/text_font.h"

namespace mandibax {

namespace {

// Why the debug watch holds no records, or nothing when it holds some. The
// buffer itself stays as the battle left it.
QString empty_debug_watch_note(const BattleContext& ctx) {
    // An empty buffer means no battle has run in debug mode.
    if (ctx.debugBuffer.empty())
        return "No battle has run in debug mode yet. Check \"Debug mode on for marked Zibbit\" on the setup "
               "screen to trace the marked Zibbit.";
    // Anything beyond the bare heading means records exist, so no note is needed.
    if (ctx.debugBuffer != kDebugBufferHeading) return QString();
    QString unit = "The marked Zibbit";
    int marked = ctx.settings.markedUnit;
    // The marked number is range-checked before it indexes the units; a blank name keeps the
    // generic wording.
    if (marked >= 1 && marked <= kMaxUnits && !ctx.units[marked].name.empty())
        unit = "The marked Zibbit " + to_qt(std::string(trim_blanks(ctx.units[marked].name)));
    return unit + " never switched tracing on: records are kept only while its program has run the line "
                  "\"debug on\" (and until \"debug off\").";
}

}  // namespace

SummaryScreen::SummaryScreen(MainWindow& window) : window_(window) {
    auto* frame = new QGroupBox("Battle Summary", this);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame);
    text_ = new QPlainTextEdit;
    text_->setReadOnly(true);
    use_summary_font(text_);
    // Without wrapping, each text block is one line, which the scrolling in showResults relies on.
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    fileName_ = new QLineEdit;
    close_ = new QPushButton("&Close");
    print_ = new QPushButton("&Print");
    save_ = new QPushButton("&Save to file");
    debugWatch_ = new QPushButton("&Debug watch");
    charts_ = new QPushButton("C&harts");
    charts_->setToolTip("Each Zibbit's score, damage and fuel over the clicks of the battle");
    chartsView_ = new BattleChartsView;
    pages_ = new QStackedWidget;
    pages_->addWidget(text_);
    pages_->addWidget(chartsView_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(close_);
    buttons->addWidget(print_);
    buttons->addWidget(debugWatch_);
    buttons->addWidget(charts_);
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addWidget(fileName_, 1);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);

    connect(close_, &QPushButton::clicked, this, [this] { window_.openSetupScreen(); });
    connect(save_, &QPushButton::clicked, this, &SummaryScreen::save);
    connect(print_, &QPushButton::clicked, this, &SummaryScreen::print);
    connect(debugWatch_, &QPushButton::clicked, this, &SummaryScreen::showDebugWatch);
    // Flips between the two pages; the button then shows "Summary" while the charts are up and
    // "Charts" while the text is up.
    connect(charts_, &QPushButton::clicked, this, [this] {
        const bool charts = !showingCharts();
        pages_->setCurrentWidget(charts ? static_cast<QWidget*>(chartsView_) : text_);
        charts_->setText(charts ? "Summar&y" : "C&harts");
    });
}

bool SummaryScreen::showingCharts() const { return pages_->currentWidget() == chartsView_; }

void SummaryScreen::showDebugWatch() {
    // Reusing an existing child window keeps repeated clicks from opening more watches.
    auto* watch = findChild<DebugWatchWindow*>();
    if (!watch) watch = new DebugWatchWindow(window_.context(), this);
    watch->showBuffer(empty_debug_watch_note(window_.context()));
}

void SummaryScreen::showSummary() {
    BattleContext& ctx = window_.context();
    // Carriage returns are removed so CR-LF line ends do not leave stray characters in the text.
    text_->setPlainText(to_qt(ctx.state.summary).remove('\r'));
    fileName_->setText(to_qt(ctx.settings.summaryFile));
    chartsView_->showFigures(ctx.figures);
    // The screen opens on the text, as it always did.
    pages_->setCurrentWidget(text_);
    charts_->setText("C&harts");
    showResults();
}

void SummaryScreen::showResults() {
    // The settings grid and the play by play come first; the player opens
    // the screen for the results: a run's totals, or the last battle's results.
    QTextDocument* doc = text_->document();
    // The search text must match the summary's heading exactly; a run's total is preferred over a
    // single battle's results.
    QTextCursor at = doc->find("Mutiple Battle Total:");
    // Otherwise the last "Battle Results:" heading is found by searching backward from the end.
    if (at.isNull()) at = doc->find("Battle Results:", doc->characterCount(), QTextDocument::FindBackward);
    // With neither heading found, the view stays at the top.
    if (at.isNull()) return;
    at.movePosition(QTextCursor::StartOfBlock);
    text_->setTextCursor(at);
    // Without line wrapping the scroll bar counts lines: two lines of
    // context above the heading.
    text_->verticalScrollBar()->setValue(std::max(0, at.blockNumber() - 2));
    text_->horizontalScrollBar()->setValue(0);
}

void SummaryScreen::save() {
    BattleContext& ctx = window_.context();
    // The trimmed name is stored in the settings first, so save_summary writes to the name as
    // edited.
    ctx.settings.summaryFile = from_qt(fileName_->text().trimmed());
    save_summary(ctx);
}

void SummaryScreen::print() {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle("Print summary");
    if (dialog.exec() != QDialog::Accepted) return;
    // False comes back when no printout could be prepared or printing it failed.
    if (!printTo(printer)) window_.frontEnd().messageBox("The summary could not be prepared for printing.");
}

bool SummaryScreen::printTo(QPrinter& printer) {
    // An empty optional means there is nothing to print.
    std::optional<Printout> printout = summary_printout(window_.context());
    return printout && print_printout(printer, *printout);
}

}  // namespace mandibax
