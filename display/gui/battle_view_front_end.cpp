/*
 * Carries the battle engine's front-end calls to the battle frame: drawing goes straight to the
 * BattleView, labels are routed by id to buttons, the follow cam or the statistics window, and
 * audio goes to the frame's GameAudio when one is set. The engine calls yield during a click. It
 * lets the window system run at most every 15 ms, and at the first yield after the click count
 * changes it lets BattlePace hold, wait or go on. markedUnitLine does the same for stepping by
 * lines, running events while held. Both hold loops end once ctx_.state.running is no longer 1 or
 * upondeath is -1.
 */
#include "display/gui/battle_view_front_end.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include "engine/battle_end.h"
#include "base/windows1252.h"
#include "base/unit_text.h"

namespace mandibax {
namespace {

// Texts of the battle are Windows-1252.
QString shown(std::string_view s) { return QString::fromStdString(windows1252_to_utf8(s)); }

// Yields inside a click let the window system run at most this often; the
// yield at the end of a click always does.
constexpr int kEventIntervalMs = 15;

}  // namespace

BattleViewFrontEnd::BattleViewFrontEnd(BattleContext& ctx, BattleFrame& frame) : ctx_(ctx), frame_(frame) {
    BattleView& view = frame_.view();
    // The follow cam takes its cut-out after each sprite draw, but only while
    // ctx_.state.followCamView is -1.
    QObject::connect(&view, &BattleView::spritePainted, &frame_, [this] {
        if (ctx_.state.followCamView == -1) frame_.followCam().followFrom(frame_.view().view());
    });
    QObject::connect(&frame_, &BattleFrame::followCamOpened, &frame_, [this] { minimiseMainWindow(); });
    QObject::connect(&frame_.followCam(), &FollowCamWindow::closed, &frame_, [this] { followCamClosed(); });
    // Both timers start here, so the first click's pacing and event interval have a start point.
    sinceClick_.start();
    sinceEvents_.start();
}

void BattleViewFrontEnd::paintit(int role, int x, int y, int width, int height) {
    frame_.view().paintit(role, x, y, width, height);
}
void BattleViewFrontEnd::paintNodeTarget(int x, int y, int width, int height) {
    frame_.view().paintNodeTarget(x, y, width, height);
}
void BattleViewFrontEnd::drawit(int x, int y, int width, int height) { frame_.view().drawit(x, y, width, height); }
void BattleViewFrontEnd::saveScratch(int x, int y, int width, int height) {
    frame_.view().saveScratch(x, y, width, height);
}
void BattleViewFrontEnd::restoreScratch(int x, int y, int width, int height) {
    frame_.view().restoreScratch(x, y, width, height);
}

void BattleViewFrontEnd::vidset(int windowSize) {
    frame_.view().vidset(windowSize);
    // Marks the battle as under way, which lets Pause and Step work.
    frame_.setBattleUnderWay(true);
    // vidset is the battle's initialisation: the follow cam gets the
    // buttons of the units now known.
    if (ctx_.state.followCamView == -1) frame_.followCam().prepareForBattle();
    lastClick_ = 0;   // a new battle counts its clicks from 0
    sinceClick_.restart();
}

void BattleViewFrontEnd::loadArenaBackground(const std::string& pictureFile) {
    // A new arena: the summary button of an earlier battle goes.
    frame_.summaryButton()->hide();
    frame_.view().loadArenaBackground(pictureFile);
}
uint32_t BattleViewFrontEnd::loadMapPictures(int windowSize) { return frame_.view().loadMapPictures(windowSize); }
void BattleViewFrontEnd::keepArenaAsBackground() { frame_.view().keepArenaAsBackground(); }
void BattleViewFrontEnd::clearArena() { frame_.view().clearArena(); }

// Every text is converted from Windows-1252; ids not listed are ignored.
void BattleViewFrontEnd::setLabel(LabelId id, const std::string& text) {
    FollowCamWindow& cam = frame_.followCam();
    switch (id) {
        case LabelId::ClickLabel: frame_.view().setClickLabel(shown(text)); break;
        case LabelId::NamesButton: frame_.namesButton()->setText(shown(text)); break;
        case LabelId::SoundButton: frame_.soundButton()->setText(shown(text)); break;
        case LabelId::MusicButton: frame_.musicButton()->setText(shown(text)); break;
        case LabelId::BattleFrame: frame_.setTitle(shown(text)); break;
        case LabelId::SummaryButton: frame_.setSummaryText(shown(text)); break;
        case LabelId::FollowCamTitle: cam.setWindowTitle(shown(text)); break;
        case LabelId::FollowCamClicks: cam.setClicks(shown(text)); break;
        case LabelId::FollowCamHeader: cam.setHeader(shown(text)); break;
        case LabelId::FollowCamViewButton: cam.setViewButtonText(shown(text)); break;
        case LabelId::StatisticsHeader: frame_.statistics().setHeader(shown(text)); break;
        case LabelId::FollowCamStatus: {
            // The click loop writes the followed unit's figures through the
            // status line; they belong on the picture's figures line.
            int followed = ctx_.followbug;
            // The slot is checked against 1..kMaxUnits before ctx_.units is indexed, and only an
            // exact match with that unit's follow-cam line counts as its figures.
            bool figures = followed >= 1 && followed <= kMaxUnits && text == follow_cam_line(ctx_.units[followed]);
            if (figures) cam.setUnitRow(shown(text));
            else cam.setStatus(shown(text));
            break;
        }
        default: break;
    }
}

void BattleViewFrontEnd::nameLabel(int slot, const std::string& text, int x, int y, bool visible) {
    frame_.view().setNameLabel(slot, shown(text), x, y, visible);
}

void BattleViewFrontEnd::showDebugOverlay(bool visible) {
    frame_.view().showDebugOverlay(visible);
    // The source watch goes with debug mode, and so does stepping by lines.
    frame_.setLineStepping(visible);
    SourceWatchWindow& watch = frame_.sourceWatch();
    if (!visible) {
        watch.hide();
        return;
    }
    // Shown at the marked unit's first line, when the arena is on screen.
    watch.begin();
}

// The order matters: the breakpoint is worked out, BattlePace decides whether to hold, the watch
// window is shown once when wanted, and the line is shown with that decision. The watch is placed
// beside the arena's rectangle on screen, or beside the whole frame when the view is hidden or has
// no arena.
void BattleViewFrontEnd::markedUnitLine(int lineNumber) {
    SourceWatchWindow& watch = frame_.sourceWatch();
    BattlePace& pace = frame_.pace();
    // No breakpoint counts while the text is withheld: where a protected
    // program stops would tell of its text.
    const bool breakpoint = !watch.withheld() && watch.hasBreakpoint(lineNumber);
    const bool hold = pace.atMarkedLine(breakpoint);
    if (!watch.isVisible() && watch.wanted()) {
        const BattleView& view = frame_.view();
        const QRect frame(frame_.mapToGlobal(QPoint(0, 0)), frame_.size());
        const QRect arena = view.isVisible() && !view.view().isNull()
                                ? QRect(view.mapToGlobal(view.arenaOrigin()), view.view().size())
                                : frame;
        watch.show();
        watch.placeBeside(arena, frame);
    }
    watch.showLine(lineNumber, hold);
    if (!hold) return;
    frame_.showHeld();
    watch.showHeld(lineNumber, breakpoint);
    // The existing pause, held before the line: only flags change meanwhile.
    while (ctx_.state.running == 1 && ctx_.upondeath != -1 && pace.holdingAtLine())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Restarting the timers keeps the time spent held out of the click interval; otherwise the
    // next atClickEnd would go on at once without its wait.
    sinceClick_.restart();
    sinceEvents_.restart();
}
void BattleViewFrontEnd::debugOverlay(const DebugOverlay& values) { frame_.view().setDebugValues(values); }

void BattleViewFrontEnd::showBattleView(bool textMode) { frame_.setTextMode(textMode); }
void BattleViewFrontEnd::showLog(const std::string& summary) { frame_.showLog(summary); }

void BattleViewFrontEnd::showFollowCam(bool visible) {
    if (visible) {
        frame_.openFollowCam();
    } else if (frame_.followCam().isVisible()) {
        frame_.followCam().close();
    }
}

void BattleViewFrontEnd::followCamButton(int slot, bool enabled) { frame_.followCam().setUnitButton(slot, enabled); }

void BattleViewFrontEnd::statisticsRow(int slot, const std::string& text) {
    frame_.statistics().setRow(slot, shown(text));
}

void BattleViewFrontEnd::showSummaryButton() { frame_.showSummaryButton(); }

// Opening the summary closes the statistics window if it is open.
void BattleViewFrontEnd::showSummaryScreen() {
    if (frame_.statistics().isVisible()) frame_.statistics().close();
}

void BattleViewFrontEnd::beep() { QApplication::beep(); }

// Without a GameAudio the battle is silent, so this and the other audio calls do nothing.
void BattleViewFrontEnd::loadsound() {
    if (GameAudio* audio = frame_.audio()) audio->effects().loadsound();
}

void BattleViewFrontEnd::sounds(SoundCue cue) {
    if (GameAudio* audio = frame_.audio()) audio->sounds(cue);
}

void BattleViewFrontEnd::useDeathSound() {
    if (GameAudio* audio = frame_.audio()) audio->effects().useDeathSound();
}

void BattleViewFrontEnd::startBattleMusic() {
    if (GameAudio* audio = frame_.audio()) audio->music().sreset();
}

void BattleViewFrontEnd::enableMusicButton(bool enabled) { frame_.musicButton()->setEnabled(enabled); }

void BattleViewFrontEnd::stopBattleAudio() {
    if (GameAudio* audio = frame_.audio()) audio->stopBattleAudio();
}

void BattleViewFrontEnd::minimiseMainWindow() {
    // The minimising is skipped when the frame's top-level window is the follow cam window itself.
    if (QWidget* main = frame_.window(); main != &frame_.followCam()) main->showMinimized();
}

void BattleViewFrontEnd::restoreMainWindow() { frame_.window()->showNormal(); }

// While upondeath is not -1, a follow cam whose status reads "Battle Complete." brings back the
// summary button, and any other status brings back the battle view in its current mode. The main
// window is restored in either case.
void BattleViewFrontEnd::followCamClosed() {
    if (ctx_.upondeath != -1) {
        if (frame_.followCam().status() == "Battle Complete.") summary_button(ctx_);
        else showBattleView(frame_.view().textMode());
    }
    restoreMainWindow();
}

// If the click count moves from 41 to 42, the first yield after that runs paceClickEnd, and later
// yields within click 42 only process events, and at most every 15 ms.
void BattleViewFrontEnd::yield() {
    // The yield that ends a click is the first one after the click count moved.
    if (ctx_.state.clicks != lastClick_) {
        lastClick_ = ctx_.state.clicks;
        paceClickEnd();
        return;
    }
    if (sinceEvents_.elapsed() >= kEventIntervalMs) {
        QApplication::processEvents();
        sinceEvents_.restart();
    }
}

// Events are processed once first, so a button pressed during the click counts. A Hold blocks on
// events and asks again. A Wait runs a local event loop for waitMs and then asks again with the
// new elapsed time, so a change of speed or a pause during the wait takes effect. At 8 clicks a
// second with 40 ms elapsed, it waits 85 ms and then the verdict is Proceed.
void BattleViewFrontEnd::paceClickEnd() {
    QApplication::processEvents();
    BattlePace& pace = frame_.pace();
    bool holdShown = false;
    while (ctx_.state.running == 1 && ctx_.upondeath != -1) {
        BattlePace::Decision d = pace.atClickEnd(sinceClick_.elapsed());
        if (d.verdict == BattlePace::Verdict::Proceed) break;
        if (d.verdict == BattlePace::Verdict::Hold) {
            // The source watch catches up with lines it skipped, once per hold.
            if (!holdShown && ctx_.settings.debugMarked) frame_.sourceWatch().showHeldAtClickEnd();
            holdShown = true;
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
            continue;
        }
        QEventLoop wait;
        // The timer quits only this local loop; other events go on being handled during the wait.
        QTimer::singleShot(d.waitMs, &wait, &QEventLoop::quit);
        wait.exec();
    }
    // The next click's interval and event throttle count from the moment this click end lets the
    // battle go on.
    sinceClick_.restart();
    sinceEvents_.restart();
}

}  // namespace mandibax
