/*
 * Runs a tournament from this screen and shows its progress, standings and summary. selectAndRun
 * shows the selection window and then calls runTournament, which hands run_watched_tournament to
 * the host's runBattles along with a TournamentWatch. The watch's callbacks rebuild standings_ and
 * the entrants table, and refresh the progress labels and the summary text from
 * ctx_.state.tournamentSummary while battles are fought. running_ refuses a second run, and
 * setIdle keeps the screen's controls disabled until runBattles returns. The host provides
 * everything outside this widget: which screen is in front, the load screen, and the battle frame
 * where frameProgress_ is placed.
 */
#include "settings/gui/tournament_screen.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtGui/QGuiApplication>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>
#include <limits>

#include "base/text_format.h"
#include "display/gui/battle_frame.h"
#include "display/gui/printout.h"
#include "display/gui/qt_text.h"
#include "display/gui/text_font.h"
#include "engine/battle_end.h"
#include "engine/summary_file.h"
#include "engine/tournament_run.h"
#include "settings/gui/tournament_selection_window.h"
#include "settings/settings_file.h"

namespace mandibax {
namespace {

// A table cell that sorts by a number of its own rather than by its text.
class NumberItem : public QTableWidgetItem {
public:
    // The sort key is kept in Qt::UserRole, separate from the shown text, so a cell showing "-"
    // can still sort as a large number.
    NumberItem(const QString& text, qlonglong key) : QTableWidgetItem(text) {
        setData(Qt::UserRole, key);
        setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Compares the stored keys, so a sorted column puts 2 before 10, where text order would put
    // "10" before "2". Every column filled with NumberItem gives both cells a key.
    bool operator<(const QTableWidgetItem& other) const override {
        return data(Qt::UserRole).toLongLong() < other.data(Qt::UserRole).toLongLong();
    }
};

// The file name of a program path, whichever separator it uses.
QString file_name(const std::string& program) {
    QString path = QFile::decodeName(program.c_str());
    // lastIndexOf returns -1 when there is no separator, so mid(0) keeps the whole string. For
    // example, C:\z\a.ai and /z/a.ai both give a.ai.
    return path.mid(path.lastIndexOf(QRegularExpression("[/\\\\]")) + 1);
}

// Joins the file names of `programs` with commas, for the progress line and its tool tip. An empty
// list gives an empty string.
QString names_of(const std::vector<std::string>& programs) {
    QStringList names;
    for (const std::string& p : programs) names << file_name(p);
    return names.join(", ");
}

}  // namespace

TournamentScreen::TournamentScreen(BattleContext& ctx, std::unique_ptr<TournamentHost> host, QWidget* parent)
    : QWidget(parent), ctx_(ctx), host_(std::move(host)) {
    // The three parts stack inside one group box, and the results part (stretch 1) takes any spare
    // height.
    auto* frame = new QGroupBox("Tournament mode");
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(buildButtons());
    layout->addWidget(buildProgress());
    layout->addWidget(buildResults(), 1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->addWidget(frame);

    // The drawn views show the progress in the battle frame's row of buttons.
    frameProgress_ = new QLabel;
    // Stays hidden until a tournament runs in a drawn view. runTournament shows it for the run and
    // hides it again afterwards.
    frameProgress_->hide();
    QHBoxLayout* row = host_->battleFrame().buttonRow();
    // Looks for the first spacer in the frame's button row so the label sits just before it, to
    // the left of the stretch. If there is no spacer, stretch reaches count() and the label goes
    // at the end.
    int stretch = 0;
    while (stretch < row->count() && !row->itemAt(stretch)->spacerItem()) ++stretch;
    row->insertWidget(stretch, frameProgress_);
}

TournamentScreen::~TournamentScreen() = default;

QWidget* TournamentScreen::buildButtons() {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(3);
    select_ = new QPushButton("&Select tournament Zibbits");
    print_ = new QPushButton("&Print tournament summary");
    close_ = new QPushButton("&Close");
    auto* row = new QHBoxLayout;
    row->addWidget(select_);
    row->addWidget(print_);
    row->addStretch();
    row->addWidget(close_);
    v->addLayout(row);
    saveSummaries_ = new QCheckBox("Save full battle summaries to file");
    v->addWidget(saveSummaries_);
    contestFile_ = new QLineEdit;
    contestFile_->setMaximumWidth(260);
    contestFile_->setToolTip("The file that receives the full summary of every tournament battle.");
    v->addWidget(contestFile_);

    connect(select_, &QPushButton::clicked, this, &TournamentScreen::selectAndRun);
    connect(print_, &QPushButton::clicked, this, &TournamentScreen::print);
    connect(close_, &QPushButton::clicked, this, [this] { host_->closeTournamentScreen(); });
    // Each toggle writes the settings file at once. open() blocks this signal while it loads the
    // saved value, so loading does not trigger a write.
    connect(saveSummaries_, &QCheckBox::toggled, this, [this](bool on) {
        ctx_.settings.saveSummaries = on;
        savesettings(ctx_);
    });
    // editingFinished fires on Return or when the field loses focus, and that is when the name is
    // normalized and saved.
    connect(contestFile_, &QLineEdit::editingFinished, this, &TournamentScreen::contestFileEdited);
    return w;
}

QWidget* TournamentScreen::buildProgress() {
    progress_ = new QGroupBox("Tournament progress");
    progressBattle_ = new QLabel;
    progressLeft_ = new QLabel;
    progressGroup_ = new QLabel;
    progressGroup_->setWordWrap(true);
    cancel_ = new QPushButton("&Cancel battle");
    cancel_->setToolTip("Ends the battle now fought, and with it the tournament.");
    // runTournament shows this button only for Text Mode runs and hides it again once the
    // tournament ends.
    cancel_->hide();
    auto* top = new QHBoxLayout;
    top->addWidget(progressBattle_);
    top->addSpacing(16);
    top->addWidget(progressLeft_);
    top->addStretch();
    top->addWidget(cancel_);
    auto* v = new QVBoxLayout(progress_);
    v->setContentsMargins(6, 2, 6, 4);
    v->setSpacing(2);
    v->addLayout(top);
    v->addWidget(progressGroup_);
    progress_->hide();
    connect(cancel_, &QPushButton::clicked, this, [this] {
        // The click is passed to the battle frame only when ctx_.state.running is 1; otherwise it
        // does nothing.
        if (ctx_.state.running == 1) host_->battleFrame().cancel();
    });
    return progress_;
}

QWidget* TournamentScreen::buildResults() {
    auto* split = new QSplitter(Qt::Vertical);
    auto* summaryBox = new QGroupBox("Tournament summary");
    summary_ = new QPlainTextEdit;
    summary_->setReadOnly(true);
    summary_->setLineWrapMode(QPlainTextEdit::NoWrap);
    use_summary_font(summary_);
    auto* sv = new QVBoxLayout(summaryBox);
    sv->setContentsMargins(2, 2, 2, 2);
    sv->addWidget(summary_);
    split->addWidget(summaryBox);

    auto* tableBox = new QGroupBox("Entrants");
    // Six columns, in the order of the Column enum that the setItem calls use as indexes.
    table_ = new QTableWidget(0, 6);
    table_->setHorizontalHeaderLabels({"No.", "Zibbit", "Program", "Battles", "Best place", "Total score"});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setMinimumSectionSize(48);   // room for the sort arrow beside "No."
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
    // Sized to the contents once per fill: sizing them as every cell arrives
    // measures the whole column each time.
    table_->horizontalHeader()->setSectionResizeMode(ProgramColumn, QHeaderView::Stretch);
    table_->setToolTip("Click a column's heading to sort by it.");
    // Sorting starts on, by entrant number ascending. showStandings turns it off only while it
    // fills the table.
    table_->setSortingEnabled(true);
    table_->sortByColumn(EntrantColumn, Qt::AscendingOrder);
    auto* tv = new QVBoxLayout(tableBox);
    tv->setContentsMargins(2, 2, 2, 2);
    tv->addWidget(table_);
    split->addWidget(tableBox);
    // When the splitter shares out height, the summary gets three parts and the table two.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    return split;
}

void TournamentScreen::open() {
    // Without the blocker, setting the box from the settings would fire toggled and save the
    // settings again.
    const QSignalBlocker block(saveSummaries_);
    saveSummaries_->setChecked(ctx_.settings.saveSummaries);
    contestFile_->setText(to_qt(ctx_.settings.contestFile));
    // Shows the summary still held in ctx_.state, so the last tournament's result is there on
    // reopening.
    showSummary();
    host_->showTournamentScreen();
}

void TournamentScreen::contestFileEdited() {
    std::string name(trim_blanks(from_qt(contestFile_->text())));
    // No name at all would leave the summaries nowhere to go.
    if (name.empty()) name = "contest.txt";
    // The trimmed or default name is written back into the field, so the field shows exactly what
    // is saved. For example, "  cup.txt " is stored as "cup.txt".
    contestFile_->setText(to_qt(name));
    ctx_.settings.contestFile = name;
    savesettings(ctx_);
}

void TournamentScreen::selectAndRun() {
    // A click during a run does nothing; setIdle has also disabled the button by then.
    if (running_) return;
    ctx_.state.tournamentRunning = 0;
    {
        // The window exists only inside this block, so it is closed and destroyed before any
        // battle starts. selectionOpened reaches it before exec blocks.
        TournamentSelectionWindow selection(ctx_, window());
        if (selectionOpened) selectionOpened(selection);
        selection.exec();
    }
    // Closed without "Start Tournament", the window leaves the last
    // tournament's entrants in tbattle.dat, and they fight again.
    runTournament();
}

void TournamentScreen::setIdle(bool idle) {
    // Covers every control except Cancel, which must stay usable while battles run.
    for (QWidget* w : {static_cast<QWidget*>(select_), static_cast<QWidget*>(print_), static_cast<QWidget*>(close_),
                       static_cast<QWidget*>(saveSummaries_), static_cast<QWidget*>(contestFile_)})
        w->setEnabled(idle);
}

void TournamentScreen::runTournament() {
    if (running_) return;
    // Set before runBattles and cleared after it returns, so a call arriving from the event loop
    // during the battles is refused.
    running_ = true;
    setIdle(false);
    // Read once per run. It decides whether Cancel is shown, whether the screen stays in front,
    // and whether frameProgress_ appears.
    const bool textMode = ctx_.settings.viewMode == ViewMode::TextMode;
    // The table empties at once. tournamentStarting then refills it with every entrant before the
    // first battle.
    standings_.clear();
    battlesFought_ = 0;
    showStandings();
    summary_->clear();
    progressBattle_->clear();
    progressLeft_->clear();
    progressGroup_->clear();
    progress_->show();
    // Text Mode gets this button; the drawn views show their progress in the battle frame instead.
    cancel_->setVisible(textMode);

    TournamentWatch watch;
    // Replaces the standings with one row per entrant. Entrants who have not fought yet show "-"
    // as their best place.
    watch.tournamentStarting = [this](const std::vector<std::string>& entrants) {
        standings_ = entrant_standings(entrants);
        showStandings();
    };
    watch.battleStarting = [this](const TournamentGroup& group) { battleStarting(group); };
    watch.battleEnded = [this](const TournamentBattle& battle) { battleEnded(battle); };

    // Set inside the lambda, which captures it by reference, and read after runBattles returns.
    bool closing = false;
    host_->runBattles([&] {
        host_->showTournamentLoadScreen(true);
        // Text Mode draws nothing worth watching: the battles run behind this
        // screen instead of switching screens for every battle.
        if (textMode) host_->keepTournamentScreenShown(true);
        frameProgress_->setVisible(!textMode);
        run_watched_tournament(ctx_, watch);
        frameProgress_->hide();
        // When ctx_.upondeath is -1, the lambda stops here and leaves the host's screens as they
        // are. runTournament then returns without re-enabling the controls.
        closing = ctx_.upondeath == -1;
        if (closing) return;
        // The keep-in-front hold is released before the load screen is reset and the summary
        // screen is shown.
        host_->keepTournamentScreenShown(false);
        host_->showTournamentLoadScreen(false);
        host_->clearBattleList();
        // The summary screen with the last battle; closing it comes back here.
        summary_button(ctx_);
        host_->returnFromSummaryToTournament();
    });
    // Cleared on both paths, including the closing one.
    running_ = false;
    if (closing) return;
    cancel_->hide();
    // One battle gives "Tournament complete: 1 battle fought"; three give "... 3 battles fought".
    progressBattle_->setText(QString("Tournament complete: %1 battle%2 fought")
                                 .arg(battlesFought_)
                                 .arg(battlesFought_ == 1 ? "" : "s"));
    progressLeft_->clear();
    progressGroup_->clear();
    // Shows the final summary that the run left in ctx_.state.
    showSummary();
    setIdle(true);
}

void TournamentScreen::battleStarting(const TournamentGroup& group) {
    // For example, battle 4 with 3 per battle gives "Battle 4   (3 Zibbits per battle)".
    QString battle = QString("Battle %1   (%2 Zibbits per battle)").arg(group.battle).arg(group.perBattle);
    QString left = QString("Zibbits left: %1 of %2").arg(group.entrantsLeft).arg(group.entrantCount);
    QString names = names_of(group.programs);
    progressBattle_->setText(battle);
    progressLeft_->setText(left);
    progressGroup_->setText("Fighting: " + names);
    // Short: it shares the row with the battle's buttons and pace controls.
    frameProgress_->setText(QString("Tournament battle %1: %2 left").arg(group.battle).arg(group.entrantsLeft));
    // The full three lines go in the tool tip, because the label shows only the short form, such
    // as "Tournament battle 4: 7 left".
    frameProgress_->setToolTip(battle + "\n" + left + "\nFighting: " + names);
}

void TournamentScreen::battleEnded(const TournamentBattle& battle) {
    // Counts the battle ends reported during this run; the count feeds the completion line.
    ++battlesFought_;
    add_battle_to_standings(standings_, battle);
    showStandings();
    // The summary is reread from ctx_.state after each battle, so it grows as the tournament goes
    // on.
    showSummary();
}

void TournamentScreen::showSummary() {
    // Removing '\r' turns CRLF line ends into single line breaks in the view.
    summary_->setPlainText(to_qt(ctx_.state.tournamentSummary).remove('\r'));
}

void TournamentScreen::showStandings() {
    // Filled unsorted, then sorted again as the player last asked.
    table_->setSortingEnabled(false);
    // Existing rows are reused and surplus rows dropped; setItem replaces each cell's old item.
    table_->setRowCount(static_cast<int>(standings_.size()));
    for (int r = 0; r < static_cast<int>(standings_.size()); ++r) {
        const EntrantStanding& s = standings_[r];
        QString program = QFile::decodeName(s.program.c_str());
        auto* name = new QTableWidgetItem(to_qt(s.name));
        auto* file = new QTableWidgetItem(file_name(s.program));
        file->setToolTip(program);
        // Each NumberItem gets its value as both text and key. A best place of 0 shows "-" with
        // the key INT_MAX.
        table_->setItem(r, EntrantColumn, new NumberItem(QString::number(s.entrant), s.entrant));
        table_->setItem(r, NameColumn, name);
        table_->setItem(r, ProgramColumn, file);
        table_->setItem(r, BattlesColumn, new NumberItem(QString::number(s.battles), s.battles));
        // Entrants yet to fight sort behind every place.
        table_->setItem(r, BestPlaceColumn,
                        new NumberItem(s.bestPlace ? QString::number(s.bestPlace) : QString("-"),
                                       s.bestPlace ? s.bestPlace : std::numeric_limits<int>::max()));
        table_->setItem(r, ScoreColumn, new NumberItem(QString::number(s.totalScore), s.totalScore));
    }
    // The Program column is left out because buildResults set it to stretch.
    for (int c : {EntrantColumn, NameColumn, BattlesColumn, BestPlaceColumn, ScoreColumn}) table_->resizeColumnToContents(c);
    // Turning sorting back on re-sorts by the header's current sort column and order, which is the
    // player's last choice.
    table_->setSortingEnabled(true);
}

void TournamentScreen::print() {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle("Print tournament summary");
    // Cancelling the dialog prints nothing and shows no message.
    if (dialog.exec() != QDialog::Accepted) return;
    if (!printTo(printer)) ctx_.fe().messageBox("The tournament summary could not be prepared for printing.");
}

bool TournamentScreen::printTo(QPrinter& printer) {
    // The wait cursor covers both preparing and printing. With no early return, it is restored on
    // every outcome.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    std::optional<Printout> printout =
        prepare_printout(ctx_, "Tournament Summary Printout ", ctx_.state.tournamentSummary);
    // print_printout runs only when prepare_printout produced a printout; a failure at either step
    // gives false.
    bool printed = printout && print_printout(printer, *printout);
    QGuiApplication::restoreOverrideCursor();
    return printed;
}

}  // namespace mandibax
