// The desktop's front end: load screen, captions, the Text Mode log, the
// summary screen and questions go to the main window's screens. Drawing is
// left to the battle view's surface; until it is attached the drawing calls
// do nothing.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/front_end.h"

namespace mandibax {

class MainWindow;

class DesktopFrontEnd : public FrontEnd {
public:
    explicit DesktopFrontEnd(MainWindow& window) : window_(window) {}

    void setLabel(LabelId id, const std::string& text) override;
    void setLoadProgress(int value) override;
    void addParticipant(const std::string& line) override;
    void clearParticipants() override;
    void showLoadScreen(bool visible) override;
    void showBattleView(bool textMode) override;
    void showSetupScreen() override;
    void showLog(const std::string& summary) override;
    void showSummaryButton() override;
    void showSummaryScreen() override;
    void messageBox(const std::string& text) override;
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        bool masked) override;
    void beep() override;
    void yield() override;

    // Unattended use (tests): message boxes are only remembered and input
    // boxes take their answers from `answers` (none left: cancelled).
    bool interactive = true;
    std::vector<std::string> messages;
    std::deque<std::optional<std::string>> answers;

private:
    MainWindow& window_;
};

}  // namespace mandibax
