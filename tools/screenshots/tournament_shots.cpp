// Pictures of the tournament screen while a tournament runs and when it is
// over, the tournament's load screen, the selection window and the advanced
// settings editor.
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTreeWidget>
#include <functional>
#include <memory>

#include "display/gui/battle_frame.h"
#include "settings/gui/advanced_settings_window.h"
#include "settings/gui/tournament_screen.h"
#include "settings/gui/tournament_selection_window.h"
#include "shell/battle_view_panel.h"
#include "shell/load_screen.h"
#include "shell/main_window.h"
#include "shell/setup_screen.h"
#include "shell/summary_screen.h"
#include "tools/screenshots/shots.h"

namespace mandibax {
namespace {

// Runs `action` at the first yield at which `ready` holds.
void when(QObject* context, std::function<bool()> ready, std::function<void()> action) {
    QTimer::singleShot(5, context, [context, ready, action] {
        if (ready()) action();
        else when(context, ready, action);
    });
}

// The entrants: every program of the game folder, `rounds` times over.
void add_all(TournamentSelectionWindow& w, int rounds) {
    for (int r = 0; r < rounds; ++r) {
        w.selectAll();
        w.addSelected();
    }
}

void run_tournament(MainWindow& window, int rounds) {
    TournamentScreen* screen = window.tournamentScreen();
    screen->selectionOpened = [rounds](TournamentSelectionWindow& w) {
        w.askYesNo = [](const std::string&) { return false; };
        QTimer::singleShot(0, &w, [&w, rounds] {
            add_all(w, rounds);
            w.startButton()->click();
        });
    };
    screen->selectButton()->click();
    screen->selectionOpened = nullptr;
}

MANDIBAX_SHOT_SET("tournament", [](ShotContext& shots) {
    MainWindow& window = shots.window;
    SetupScreen* setup = window.setupScreen();
    TournamentScreen* screen = window.tournamentScreen();
    window.openSetupScreen();

    // The selection window with a dozen entrants listed.
    {
        TournamentSelectionWindow selection(window.context(), &window);
        add_all(selection, 1);
        selection.fileList()->item(1)->setSelected(true);
        selection.fileList()->item(4)->setSelected(true);
        selection.show();
        shoot(shots, selection, "tournament-selection");
    }

    // A Text Mode tournament of 24 entrants, pictured in its second battle.
    setup->optionButton("Text Mode")->click();
    setup->button("&Tournament mode")->click();
    when(
        screen, [&] { return screen->running() && window.context().state.battleNumber >= 2 && window.context().state.clicks >= 60; },
        [&] { shoot(shots, window, "tournament-running"); });
    run_tournament(window, 2);
    window.summaryScreen()->closeButton()->click();
    shoot(shots, window, "tournament-complete");

    // A Birds Eye tournament: its load screen, then the battle frame with the
    // progress line; cancelled once pictured.
    window.openSetupScreen();
    setup->optionButton("Birds Eye")->click();
    BattleFrame& frame = window.battleView()->frame();
    frame.setSpeedStep(7);
    setup->button("&Tournament mode")->click();
    when(
        screen, [&] { return screen->running() && window.currentPanel() == window.loadScreen(); },
        [&] { shoot(shots, window, "tournament-load"); });
    when(
        screen,
        [&] { return screen->running() && window.currentPanel() == window.battleView() && window.context().state.clicks >= 30; },
        [&] {
            shoot(shots, window, "tournament-battle");
            frame.cancel();
        });
    run_tournament(window, 1);
    frame.setSpeedStep(8);
    window.summaryScreen()->closeButton()->click();
    window.openSetupScreen();
    setup->optionButton("Text Mode")->click();

    // The advanced settings editor with a changed row and its group open.
    {
        AdvancedSettingsWindow editor(window.context(), &window);
        editor.show();
        editor.tree()->expandItem(editor.node("s1"));
        editor.tree()->setCurrentItem(editor.node("s16"));
        editor.valueBox()->setText("150");
        editor.tree()->setCurrentItem(editor.node("s17"));
        editor.tree()->scrollToItem(editor.node("s17"));
        shoot(shots, editor, "advanced-settings");
        editor.filterBox()->setText("grenade");
        editor.tree()->setCurrentItem(editor.node("d21"));
        shoot(shots, editor, "advanced-settings-filter");
        // Closing without done(): the game folder's table stays as it was.
        editor.hide();
    }
});

}  // namespace
}  // namespace mandibax
