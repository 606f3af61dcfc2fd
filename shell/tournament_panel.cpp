/*
 * Lets the tournament screen drive the main window through the TournamentHost interface. Each
 * override forwards to a main-window call: running battles, switching or pinning panels, clearing
 * the setup screen's battle list, or handing over the battle frame. make_tournament_screen passes
 * the screen a host that it then owns through the unique_ptr.
 */
#include "shell/tournament_panel.h"

#include <QtWidgets/QPushButton>

#include "settings/gui/tournament_screen.h"
#include "shell/battle_view_panel.h"
#include "shell/load_screen.h"
#include "shell/main_window.h"
#include "shell/setup_screen.h"
#include "shell/summary_screen.h"

namespace mandibax {
namespace {

class MainWindowTournamentHost : public TournamentHost {
public:
    explicit MainWindowTournamentHost(MainWindow& window) : window_(window) {}

    void runBattles(const std::function<void()>& battles) override { window_.runBattles(battles); }
    void showTournamentScreen() override { window_.showPanel(window_.tournamentScreen()); }
    void closeTournamentScreen() override { window_.openSetupScreen(); }
    void showTournamentLoadScreen(bool tournament) override { window_.loadScreen()->setTournamentMode(tournament); }
    void keepTournamentScreenShown(bool keep) override {
        // A null panel releases the pin.
        window_.pinPanel(keep ? window_.tournamentScreen() : nullptr);
    }
    void clearBattleList() override { window_.setupScreen()->clearBattleList(); }
    void returnFromSummaryToTournament() override {
        // After the summary screen's own "&Close" has run, once.
        QObject::disconnect(back_);
        // Single-shot, it fires on the next "&Close" only; with the tournament screen as context,
        // it is dropped if that screen is destroyed first.
        back_ = QObject::connect(
            window_.summaryScreen()->closeButton(), &QPushButton::clicked, window_.tournamentScreen(),
            [this] { window_.tournamentScreen()->open(); }, Qt::SingleShotConnection);
    }
    BattleFrame& battleFrame() override { return window_.battleView()->frame(); }

private:
    MainWindow& window_;
    QMetaObject::Connection back_;
};

}  // namespace

TournamentScreen* make_tournament_screen(MainWindow& window) {
    return new TournamentScreen(window.context(), std::make_unique<MainWindowTournamentHost>(window));
}

}  // namespace mandibax
