#include "shell/desktop_front_end.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>

#include "shell/battle_view_panel.h"
#include "shell/load_screen.h"
#include "shell/main_window.h"
#include "display/gui/qt_text.h"

namespace mandibax {

DesktopFrontEnd::DesktopFrontEnd(MainWindow& window, BattleViewPanel& panel)
    : BattleViewFrontEnd(window.context(), panel.frame()), window_(window), panel_(panel) {}

void DesktopFrontEnd::setLabel(LabelId id, const std::string& text) {
    switch (id) {
        case LabelId::LoadStatus: window_.loadScreen()->setStatus(to_qt(text)); break;
        case LabelId::LoadParticipantsHeading:
            window_.loadScreen()->setParticipantsHeading(to_qt(text));
            break;
        case LabelId::WindowCaption: window_.setWindowTitle(to_qt(text)); break;
        default: break;
    }
    BattleViewFrontEnd::setLabel(id, text);
}

void DesktopFrontEnd::setLoadProgress(int value) { window_.loadScreen()->setProgress(value); }

void DesktopFrontEnd::addParticipant(const std::string& line) {
    window_.loadScreen()->addParticipant(to_qt(line));
}

void DesktopFrontEnd::clearParticipants() { window_.loadScreen()->clearParticipants(); }

void DesktopFrontEnd::showLoadScreen(bool visible) {
    if (visible) {
        summaryOffered_ = false;
        window_.showPanel(window_.loadScreen());
    } else if (window_.currentPanel() == window_.loadScreen()) {
        window_.showPanel(window_.battleView());
    }
}

void DesktopFrontEnd::showBattleView(bool textMode) {
    BattleViewFrontEnd::showBattleView(textMode);
    frame_.cancelButton()->setEnabled(true);
    // Text Mode is the fast mode: its clicks run unpaced; a drawn battle gets
    // back the speed the player last chose for one.
    QSlider* speed = frame_.speedSlider();
    if (textMode && !unpaced_) {
        drawnSpeedStep_ = speed->value();
        frame_.setSpeedStep(speed->maximum());
        unpaced_ = true;
    } else if (!textMode && unpaced_) {
        frame_.setSpeedStep(drawnSpeedStep_);
        unpaced_ = false;
    }
    if (window_.currentPanel() != window_.loadScreen()) window_.showPanel(window_.battleView());
}

void DesktopFrontEnd::vidset(int windowSize) {
    BattleViewFrontEnd::vidset(windowSize);
    panel_.arrangeFor(windowSize);
}

void DesktopFrontEnd::showSetupScreen() { window_.openSetupScreen(); }

void DesktopFrontEnd::showDebugOverlay(bool visible) {
    BattleViewFrontEnd::showDebugOverlay(visible);
    panel_.debugDelay()->setVisible(visible);
}

void DesktopFrontEnd::debugPause() {
    int ms = panel_.debugDelayMs();
    if (ms <= 0) return;
    // The window stays live while the battle waits.
    QEventLoop wait;
    QTimer::singleShot(ms, &wait, &QEventLoop::quit);
    wait.exec();
}

void DesktopFrontEnd::showSummaryButton() {
    summaryOffered_ = true;
    // A finished battle has nothing left to cancel; a late cancel would
    // append its note to the finished summary.
    frame_.cancelButton()->setEnabled(false);
    // The last click's events came after its log update; the log ends with them.
    if (ctx_.settings.viewMode == ViewMode::TextMode) showLog(ctx_.state.summary);
    BattleViewFrontEnd::showSummaryButton();
}

void DesktopFrontEnd::showSummaryScreen() {
    BattleViewFrontEnd::showSummaryScreen();
    window_.showSummaryScreen();
}

void DesktopFrontEnd::yield() {
    // The loader's yields come between programs, not clicks: its Cancel is
    // heard at each of them.
    if (window_.currentPanel() == window_.loadScreen()) QCoreApplication::processEvents();
    BattleViewFrontEnd::yield();
}

void DesktopFrontEnd::messageBox(const std::string& text) {
    messages.push_back(text);
    if (interactive) QMessageBox::information(&window_, "Mandibax", to_qt(text));
}

std::optional<std::string> DesktopFrontEnd::inputBox(const std::string& prompt, const std::string& title,
                                                     bool masked) {
    if (!interactive) {
        if (answers.empty()) return std::nullopt;
        std::optional<std::string> a = answers.front();
        answers.pop_front();
        return a;
    }
    bool ok = false;
    QString answer = QInputDialog::getText(&window_, to_qt(title), to_qt(prompt),
                                           masked ? QLineEdit::Password : QLineEdit::Normal, QString(), &ok);
    if (!ok) return std::nullopt;
    return from_qt(answer);
}

}  // namespace mandibax
