// The main window: one window whose screens are panels of the same size
// stacked on top of each other, exactly one of them visible.
#pragma once

#include <QtWidgets/QMainWindow>

#include "base/battle_context.h"
#include "settings/command_line.h"
#include <memory>

#include "shell/desktop_front_end.h"

class QStackedWidget;

namespace mandibax {

class TitleScreen;
class SetupScreen;
class LoadScreen;
class BattleViewPanel;
class SummaryScreen;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    BattleContext& context() { return ctx_; }
    DesktopFrontEnd& frontEnd() { return *frontEnd_; }

    TitleScreen* titleScreen() const { return title_; }
    SetupScreen* setupScreen() const { return setup_; }
    LoadScreen* loadScreen() const { return load_; }
    BattleViewPanel* battleView() const { return battleView_; }
    SummaryScreen* summaryScreen() const { return summary_; }

    void showPanel(QWidget* panel);
    QWidget* currentPanel() const;

    void showTitleScreen();
    void openSetupScreen();
    void showSummaryScreen();
    // Window-size option 1..3: the size in twips, placed on the screen.
    void applyWindowSize(int option);

    // "Start &battle simulation!": runs the battle or battles of the setup.
    void startBattle();
    bool battleRunning() const { return inBattle_; }
    // The command-line battle: the scenario's battle, its summary saved, the window closed.
    // Without questions (the front end not interactive) its messages go to standard error.
    void runCommandLineBattle();
    // The program's exit status after a command-line battle: 0 once it ran
    // and its files were written, 1 otherwise.
    int exitStatus() const { return exitStatus_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    BattleContext ctx_;
    QStackedWidget* stack_;
    TitleScreen* title_;
    SetupScreen* setup_;
    LoadScreen* load_;
    BattleViewPanel* battleView_;
    SummaryScreen* summary_;
    // Made once the battle screen it draws on exists.
    std::unique_ptr<DesktopFrontEnd> frontEnd_;
    bool inBattle_ = false;
    bool closeAfterBattle_ = false;
    bool commandLineRun_ = false;
    int exitStatus_ = 0;
};

}  // namespace mandibax
