// A Birds Eye battle in debug mode: the debug overlay on the arena while the
// battle runs, and the debug watch after it.
#include <QtCore/QTimer>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>
#include <functional>
#include <memory>

#include "display/gui/battle_frame.h"
#include "shell/battle_view_panel.h"
#include "shell/main_window.h"
#include "shell/setup_screen.h"
#include "shell/summary_screen.h"
#include "tools/screenshots/debug_battle_setup.h"
#include "tools/screenshots/shots.h"

using namespace mandibax;

MANDIBAX_SHOT_SET("debug battle", [](ShotContext& shots) {
    MainWindow& window = shots.window;
    DebugBattleSetup battle(window);
    SetupScreen* setup = battle.setup;
    BattleFrame& frame = window.battleView()->frame();
    frame.setSpeedStep(7);
    // Polled at the battle's yields: one picture at click 30, then the
    // battle runs out at full speed.
    auto shot = std::make_shared<std::function<void()>>();
    *shot = [&window, &frame, &shots, weak = std::weak_ptr<std::function<void()>>(shot)] {
        const BattleState& st = window.context().state;
        if (st.running && window.currentPanel() == window.battleView() && st.clicks >= 30) {
            shoot(shots, window, "battle-debug");
            frame.setSpeedStep(8);
            return;
        }
        if (auto self = weak.lock()) QTimer::singleShot(5, &window, *self);
    };
    QTimer::singleShot(0, &window, *shot);
    setup->startButton()->click();
    if (frame.summaryButton()->isVisible()) frame.summaryButton()->click();
    window.summaryScreen()->debugWatchButton()->click();
    if (auto* watch = window.summaryScreen()->findChild<QDialog*>("debugWatch")) {
        shoot(shots, *watch, "debug-watch");
        watch->hide();
    }
});
