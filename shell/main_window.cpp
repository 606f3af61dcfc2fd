/*
 * Owns the one BattleContext that every panel, the audio and the desktop front end share, and
 * stacks all panels in one QStackedWidget so only one shows at a time. The constructor builds in a
 * fixed order: audio first, then the battle view, which the front end draws on, then the front
 * end, whose pointer goes into the context, then the other panels. Battles run synchronously
 * inside runBattles, with inBattle_ refusing a second run. A close request during a battle only
 * stops the run and marks the close, which then happens after runBattles returns. An unattended
 * scenario run starts once, from a timer or from the first activation.
 */
#include "shell/main_window.h"
#include "shell/replay_opening.h"

#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStackedWidget>

#include "display/gui/battle_frame.h"
#include "engine/start_sequence.h"
#include "engine/summary_file.h"
#include "settings/gui/tournament_screen.h"
#include "settings/scenario.h"
#include "settings/settings_file.h"
#include "shell/battle_view_panel.h"
#include "shell/help_panel.h"
#include "shell/load_screen.h"
#include "shell/setup_screen.h"
#include "shell/summary_screen.h"
#include "shell/title_screen.h"
#include "shell/tournament_panel.h"
#include "display/gui/twips.h"

// Q_INIT_RESOURCE cannot be used inside a namespace, so it sits in this file-scope function;
// calling it first registers the ":/pictures" resources before any panel loads a pixmap.
static void init_pictures() { Q_INIT_RESOURCE(resources); }

namespace mandibax {

MainWindow::MainWindow(QWidget* parent, std::unique_ptr<AudioOutput> audio) : QMainWindow(parent) {
    init_pictures();
    setWindowTitle("Mandibax  (Chitinox) ");
    setMinimumSize(px(kMinimumWindow.width), px(kMinimumWindow.height));
    stack_ = new QStackedWidget(this);
    // Made before the battle view, because the battle frame is handed this audio object right
    // after the view exists.
    audio_ = std::make_unique<GameAudio>(ctx_, std::move(audio));
    battleView_ = new BattleViewPanel(*this);
    battleView_->frame().setAudio(audio_.get());
    // The front end needs the battle view, so it can only be made here; storing it in the context
    // lets code that holds only the context reach it.
    frontEnd_ = std::make_unique<DesktopFrontEnd>(*this, *battleView_);
    ctx_.frontEnd = frontEnd_.get();
    title_ = new TitleScreen(*this);
    setup_ = new SetupScreen(*this);
    load_ = new LoadScreen(*this);
    summary_ = new SummaryScreen(*this);
    help_ = new HelpPanel(*this);
    tournament_ = make_tournament_screen(*this);
    // QStackedWidget shows the first widget added, so the window starts on the title screen.
    for (QWidget* w : {static_cast<QWidget*>(title_), static_cast<QWidget*>(setup_),
                       static_cast<QWidget*>(load_), static_cast<QWidget*>(battleView_),
                       static_cast<QWidget*>(summary_), static_cast<QWidget*>(help_),
                       static_cast<QWidget*>(tournament_)})
        stack_->addWidget(w);
    setCentralWidget(stack_);
    resize(px(kMinimumWindow.width), px(kMinimumWindow.height));
}

MainWindow::~MainWindow() = default;

void MainWindow::showPanel(QWidget* panel) {
    // While a panel is pinned, a request for any other panel is dropped, not remembered; unpinning
    // with null leaves the current panel as it is.
    if (pinned_ && panel != pinned_) return;
    stack_->setCurrentWidget(panel);
}

void MainWindow::pinPanel(QWidget* panel) {
    pinned_ = panel;
    if (panel) stack_->setCurrentWidget(panel);
}

QWidget* MainWindow::currentPanel() const { return stack_->currentWidget(); }

void MainWindow::showTitleScreen() { showPanel(title_); }

void MainWindow::openSetupScreen() {
    audio_->music().setupScreenOpened();
    setWindowTitle("Mandibax");
    // Any tournament still set is cleared whenever the setup screen opens, whichever path leads
    // here.
    ctx_.state.tournamentSettings = 0;
    setup_->reopen();
    // During a battle that is still running the setup screen is reopened but stays hidden behind
    // the battle view; it appears once running has dropped to 0 or no battle is in progress.
    if (!inBattle_ || ctx_.state.running == 0) showPanel(setup_);
}

void MainWindow::leaveSetupScreen() {
    audio_->stopBattleAudio();
    showTitleScreen();
    audio_->music().playTitleMusic();
}

void MainWindow::showSummaryScreen() {
    summary_->showSummary();
    showPanel(summary_);
}

void MainWindow::applyWindowSize(int option) {
    // Options outside 1..3 leave the window untouched; option 1 reads kWindowSizes[0].
    if (option < 1 || option > 3) return;
    const WindowSizeTwips& size = kWindowSizes[option - 1];
    int width = px(size.width), height = px(size.height);
    resize(width, height);
    if (QScreen* screen = this->screen()) {
        QRect area = screen->geometry();
        // Centred vertically in the screen height less px(400), then clamped at 0: for a
        // 1000-pixel screen, a 600-pixel window and a px(400) of 40, the top is 960/2 - 300 = 180.
        // A window too tall for that space starts at the screen's top; horizontally it is simply
        // centred.
        int top = std::max(0, (area.height() - px(400)) / 2 - height / 2);
        move(area.left() + (area.width() - width) / 2, area.top() + top);
    }
}

void MainWindow::runBattles(const std::function<void()>& battles) {
    // A second call made while battles run returns at once, so battles never nest.
    if (inBattle_) return;
    inBattle_ = true;
    // Runs synchronously; a close request arriving meanwhile only sets closeAfterBattle_ and stops
    // the run.
    battles();
    inBattle_ = false;
    // Queued on the event loop so the close comes after this call has returned; closeEvent then
    // sees inBattle_ false and accepts.
    if (closeAfterBattle_) QTimer::singleShot(0, this, &QWidget::close);
}

void MainWindow::startBattle() {
    // Returns before the panel checks below as well, so a refused start leaves the current panel
    // alone.
    if (inBattle_) return;
    runBattles([this] { start_battle(ctx_); });
    // The summary is complete only once the start sequence has returned.
    if (currentPanel() == summary_) summary_->showSummary();
    // A refused map, a bad program or "&Cancel" on the load screen leave the
    // battle before its summary; a finished battle waits on its summary button.
    if (currentPanel() == load_ || (currentPanel() == battleView_ && !frontEnd_->summaryOffered()))
        openSetupScreen();
}

void MainWindow::runCommandLineBattle() {
    // Both main's timer and an activation of the window can ask for this; commandLineRun_ makes
    // sure only the first request runs, and only when a scenario was named.
    if (ctx_.scenariofile.empty() || commandLineRun_) return;
    commandLineRun_ = true;
    // Nobody watches an unattended run: its clicks go as fast as they come.
    BattleFrame& frame = battleView_->frame();
    // The slider's maximum step is the fastest pace offered.
    frame.setSpeedStep(frame.speedSlider()->maximum());
    if (!ctx_.movierecord.empty()) {
        ctx_.settings.recordBattle = true;
        ctx_.settings.recordFile = ctx_.movierecord;
    }
    // Opening the setup screen first clears any tournament and resets the setup before the
    // scenario is loaded into the context.
    openSetupScreen();
    if (load_scenario(ctx_, ctx_.scenariofile)) {
        // Reopened a second time, after load_scenario has changed the context, before startBattle
        // reads the setup.
        setup_->reopen();
        startBattle();
        // With no battle counted, no summary is shown or saved.
        if (ctx_.state.battleNumber > 0) {
            showSummaryScreen();
            if (!ctx_.battlerecord.empty()) {
                // The summary path given on the command line replaces the settings' summary file
                // just before saving.
                ctx_.settings.summaryFile = ctx_.battlerecord;
                save_summary(ctx_);
            }
        }
    } else {
        frontEnd_->messageBox("The scenario file " + ctx_.scenariofile + " could not be opened.");
    }
    // The battle has returned by now, so closeEvent accepts this close and the window closes at
    // once.
    close();
}

void MainWindow::openRecording(const std::string& path) { play_recording_file(*this, path); }

void MainWindow::closeEvent(QCloseEvent* event) {
    ctx_.upondeath = -1;
    if (inBattle_) {
        // The loops stop at their next yield (no summary is made while the
        // window closes); the window closes once the start sequence returns.
        ctx_.state.running = 0;
        closeAfterBattle_ = true;
        event->ignore();
        return;
    }
    // Music is stopped only when the close is accepted, never for a close deferred until the
    // battle returns.
    audio_->killmusic();
    event->accept();
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        ctx_.state.effectDelay = 2;
        // Queued rather than called here so the battle does not run inside the activation event's
        // handler; the guard in runCommandLineBattle drops any later request.
        if (!ctx_.scenariofile.empty() && !commandLineRun_)
            QTimer::singleShot(0, this, &MainWindow::runCommandLineBattle);
    }
}

}  // namespace mandibax
