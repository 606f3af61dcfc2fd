// The main window: one window whose screens are panels of the same size
// stacked on top of each other, exactly one of them visible.
#pragma once

#include <QtWidgets/QMainWindow>

#include "base/battle_context.h"
#include "settings/command_line.h"
#include <functional>
#include <memory>

#include "display/gui/game_audio.h"
#include "shell/desktop_front_end.h"

class QStackedWidget;

namespace mandibax {

class TitleScreen;
class SetupScreen;
class LoadScreen;
class BattleViewPanel;
class SummaryScreen;
class HelpPanel;
class TournamentScreen;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // `audio` null: the system's sound device.
    explicit MainWindow(QWidget* parent = nullptr, std::unique_ptr<AudioOutput> audio = nullptr);
    ~MainWindow() override;

    BattleContext& context() { return ctx_; }
    DesktopFrontEnd& frontEnd() { return *frontEnd_; }
    GameAudio& audio() { return *audio_; }

    TitleScreen* titleScreen() const { return title_; }
    SetupScreen* setupScreen() const { return setup_; }
    LoadScreen* loadScreen() const { return load_; }
    BattleViewPanel* battleView() const { return battleView_; }
    SummaryScreen* summaryScreen() const { return summary_; }
    HelpPanel* helpPanel() const { return help_; }
    TournamentScreen* tournamentScreen() const { return tournament_; }

    void showPanel(QWidget* panel);
    // While a panel is pinned no other one is shown (a Text Mode tournament
    // keeps its own screen in front); null unpins.
    void pinPanel(QWidget* panel);
    QWidget* currentPanel() const;

    void showTitleScreen();
    void openSetupScreen();
    // "E&xit" of the setup screen: the devices closed as at the end of a
    // battle, the title screen and its music.
    void leaveSetupScreen();
    void showSummaryScreen();
    // Window-size option 1..3: the size in twips, placed on the screen.
    void applyWindowSize(int option);

    // "Start &battle simulation!": runs the battle or battles of the setup.
    void startBattle();
    // Runs battles as the start button does: closing the window meanwhile
    // stops them, and the window closes once they have returned.
    void runBattles(const std::function<void()>& battles);
    bool battleRunning() const { return inBattle_; }
    // The command-line battle: the scenario's battle, its summary saved, the window closed.
    void runCommandLineBattle();
    // A recording named on the command line (opened from the file manager).
    void openRecording(const std::string& path);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    BattleContext ctx_;
    std::unique_ptr<GameAudio> audio_;
    QStackedWidget* stack_;
    TitleScreen* title_;
    SetupScreen* setup_;
    LoadScreen* load_;
    BattleViewPanel* battleView_;
    SummaryScreen* summary_;
    HelpPanel* help_;
    TournamentScreen* tournament_;
    QWidget* pinned_ = nullptr;
    // Made once the battle screen it draws on exists.
    std::unique_ptr<DesktopFrontEnd> frontEnd_;
    bool inBattle_ = false;
    bool closeAfterBattle_ = false;
    bool commandLineRun_ = false;
};

}  // namespace mandibax
