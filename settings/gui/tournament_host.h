// What the tournament screen needs of the main window around it. The shell
// implements it; the screen knows nothing of the shell's other screens.
#pragma once

#include <functional>

namespace mandibax {

class BattleFrame;

class TournamentHost {
public:
    virtual ~TournamentHost() = default;

    // Runs `battles` the way the start button runs a battle: closing the
    // main window meanwhile stops them and waits for them to return.
    virtual void runBattles(const std::function<void()>& battles) = 0;
    // Shows the tournament screen in the main window.
    virtual void showTournamentScreen() = 0;
    // "&Close": back to the battle setup screen.
    virtual void closeTournamentScreen() = 0;
    // The load screen's title and picture: "TOURNAMENT MODE" and the
    // tournament picture, or the ordinary ones.
    virtual void showTournamentLoadScreen(bool tournament) = 0;
    // While true the tournament screen stays in front and the battles run
    // behind it (Text Mode); false lets each battle show its screens again.
    virtual void keepTournamentScreenShown(bool keep) = 0;
    // The setup screen's battle list emptied, its rows back to "01 ".."10 ".
    virtual void clearBattleList() = 0;
    // The summary screen, now showing the last battle, leads back to the
    // tournament screen when closed.
    virtual void returnFromSummaryToTournament() = 0;
    // The battle view's frame, where a running tournament shows its progress.
    virtual BattleFrame& battleFrame() = 0;
};

}  // namespace mandibax
