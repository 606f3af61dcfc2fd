// Debug mode's source watch: a Birds Eye battle held at a breakpoint of the
// marked unit (the main window, the source watch beside it, and the whole
// screen to show where it stands), then the summary screen's charts.
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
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

namespace {

// "scan forward" of hunter.ai, which it reaches whenever it advances.
constexpr int kBreakpointLine = 22;

}  // namespace

MANDIBAX_SHOT_SET("source watch", [](ShotContext& shots) {
    MainWindow& window = shots.window;
    DebugBattleSetup battle(window);
    SetupScreen* setup = battle.setup;
    BattleFrame& frame = window.battleView()->frame();
    SourceWatchWindow& watch = frame.sourceWatch();
    frame.setSpeedStep(7);

    // The breakpoint goes in once the battle is under way, as a player sets it.
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [&window, &watch, weak = std::weak_ptr<std::function<void()>>(poll)] {
        const BattleState& st = window.context().state;
        if (st.running && watch.isVisible() && st.clicks >= 20) {
            if (!watch.hasBreakpoint(kBreakpointLine)) watch.toggleBreakpoint(kBreakpointLine);
            return;
        }
        if (auto self = weak.lock()) QTimer::singleShot(5, &window, *self);
    };
    QTimer::singleShot(0, &window, *poll);
    bool taken = false;
    QMetaObject::Connection held = QObject::connect(&watch, &SourceWatchWindow::heldAt, &window, [&](int) {
        if (taken) return;
        taken = true;
        QTimer::singleShot(0, &window, [&] {
            settle();
            shoot(shots, window, "battle-breakpoint");
            shoot(shots, watch, "source-watch");
            QScreen* screen = QGuiApplication::primaryScreen();
            if (!screen || !screen->grabWindow(0).save(shots.out + "/battle-breakpoint-screen-" + shots.size + ".png"))
                shots.ok = false;
            watch.toggleBreakpoint(kBreakpointLine);
            frame.setSpeedStep(8);
            frame.pauseButton()->click();   // "Resume"
        });
    });
    setup->startButton()->click();
    QObject::disconnect(held);
    if (!taken) shots.ok = false;
    watch.hide();
    if (frame.summaryButton()->isVisible()) frame.summaryButton()->click();
    SummaryScreen* summary = window.summaryScreen();
    summary->chartsButton()->click();
    settle();
    shoot(shots, window, "summary-charts");
    summary->chartsButton()->click();
});
