#include "shell/desktop_front_end.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QMessageBox>

#include "shell/battle_view_panel.h"
#include "shell/load_screen.h"
#include "shell/main_window.h"
#include "shell/qt_text.h"

namespace mandibax {

void DesktopFrontEnd::setLabel(LabelId id, const std::string& text) {
    switch (id) {
        case LabelId::LoadStatus: window_.loadScreen()->setStatus(toQt(text)); break;
        case LabelId::LoadParticipantsHeading:
            window_.loadScreen()->setParticipantsHeading(toQt(text));
            break;
        case LabelId::BattleFrame: window_.battleView()->setFrameCaption(toQt(text)); break;
        case LabelId::WindowCaption: window_.setWindowTitle(toQt(text)); break;
        case LabelId::SummaryButton: window_.battleView()->setSummaryButtonText(toQt(text)); break;
        default: break;
    }
}

void DesktopFrontEnd::setLoadProgress(int value) { window_.loadScreen()->setProgress(value); }

void DesktopFrontEnd::addParticipant(const std::string& line) {
    window_.loadScreen()->addParticipant(toQt(line));
}

void DesktopFrontEnd::clearParticipants() { window_.loadScreen()->clearParticipants(); }

void DesktopFrontEnd::showLoadScreen(bool visible) {
    if (visible) window_.showPanel(window_.loadScreen());
    else if (window_.currentPanel() == window_.loadScreen()) window_.showPanel(window_.battleView());
}

void DesktopFrontEnd::showBattleView(bool textMode) {
    window_.battleView()->startBattle(textMode);
    if (window_.currentPanel() != window_.loadScreen()) window_.showPanel(window_.battleView());
}

void DesktopFrontEnd::showSetupScreen() { window_.openSetupScreen(); }

void DesktopFrontEnd::showLog(const std::string& summary) { window_.battleView()->showLog(summary); }

void DesktopFrontEnd::showSummaryButton() {
    // The last click's events came after its log update; the log ends with them.
    const BattleContext& ctx = window_.context();
    if (ctx.settings.viewMode == ViewMode::TextMode) window_.battleView()->showLog(ctx.state.summary);
    window_.battleView()->showSummaryButton();
}

void DesktopFrontEnd::showSummaryScreen() { window_.showSummaryScreen(); }

void DesktopFrontEnd::messageBox(const std::string& text) {
    messages.push_back(text);
    if (interactive) QMessageBox::information(&window_, "Mandibax", toQt(text));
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
    QString answer = QInputDialog::getText(&window_, toQt(title), toQt(prompt),
                                           masked ? QLineEdit::Password : QLineEdit::Normal, QString(), &ok);
    if (!ok) return std::nullopt;
    return fromQt(answer);
}

void DesktopFrontEnd::beep() { QApplication::beep(); }

void DesktopFrontEnd::yield() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

}  // namespace mandibax
