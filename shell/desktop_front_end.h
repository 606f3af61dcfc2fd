// The desktop's front end: the battle view's drawing, overlays and pace come
// from BattleViewFrontEnd; this adds the load screen, the window caption, the
// shell's battle buttons, the screens and the questions.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "display/gui/battle_view_front_end.h"

namespace mandibax {

class MainWindow;
class BattleViewPanel;

class DesktopFrontEnd : public BattleViewFrontEnd {
public:
    DesktopFrontEnd(MainWindow& window, BattleViewPanel& panel);

    void setLabel(LabelId id, const std::string& text) override;
    void setLoadProgress(int value) override;
    void addParticipant(const std::string& line) override;
    void clearParticipants() override;
    void showLoadScreen(bool visible) override;
    void showBattleView(bool textMode) override;
    void vidset(int windowSize) override;
    void showSetupScreen() override;
    void showDebugOverlay(bool visible) override;
    void debugPause() override;
    void showSummaryButton() override;
    void showSummaryScreen() override;
    void yield() override;
    void messageBox(const std::string& text) override;
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        bool masked) override;

    // Whether the battle now shown has reached its summary button; a battle
    // left before it (refused, closed) returns to the setup screen.
    bool summaryOffered() const { return summaryOffered_; }

    // Unattended use (tests): message boxes are only remembered and input
    // boxes take their answers from `answers` (none left: cancelled).
    bool interactive = true;
    std::vector<std::string> messages;
    std::deque<std::optional<std::string>> answers;

private:
    MainWindow& window_;
    BattleViewPanel& panel_;
    bool summaryOffered_ = false;
    bool unpaced_ = false;
    int drawnSpeedStep_ = kDefaultPaceStep;
};

}  // namespace mandibax
