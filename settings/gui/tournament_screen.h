// The tournament screen: "&Select tournament Zibbits" runs a tournament, its
// summary and a table of every entrant show here, "&Print tournament summary"
// prints the summary. While a tournament runs it shows which battle is being
// fought, who fights it and how many entrants are left.
#pragma once

#include <QtWidgets/QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "base/battle_context.h"
#include "engine/tournament_standings.h"
#include "settings/gui/tournament_host.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QTableWidget;

namespace mandibax {

class TournamentSelectionWindow;

class TournamentScreen : public QWidget {
    Q_OBJECT
public:
    TournamentScreen(BattleContext& ctx, std::unique_ptr<TournamentHost> host, QWidget* parent = nullptr);
    ~TournamentScreen() override;

    // "&Tournament mode" of the setup screen: the screen, its option and file
    // name as saved.
    void open();
    // "&Select tournament Zibbits": the selection window, then the tournament.
    void selectAndRun();
    // The tournament of tbattle.dat, from its first battle to the summary.
    void runTournament();
    // "&Print tournament summary": the print dialog, then the printout.
    void print();
    // The tournament summary's printout onto `printer`; false when it could not be made.
    bool printTo(QPrinter& printer);

    bool running() const { return running_; }
    // Told of the selection window just before it is shown (tests fill and
    // answer it through this).
    std::function<void(TournamentSelectionWindow&)> selectionOpened;

    // Columns of the entrants table.
    enum Column { EntrantColumn, NameColumn, ProgramColumn, BattlesColumn, BestPlaceColumn, ScoreColumn };

    QPushButton* closeButton() const { return close_; }
    QPushButton* selectButton() const { return select_; }
    QPushButton* printButton() const { return print_; }
    QCheckBox* saveSummariesBox() const { return saveSummaries_; }
    QLineEdit* contestFileEdit() const { return contestFile_; }
    QPlainTextEdit* summaryText() const { return summary_; }
    QTableWidget* entrantsTable() const { return table_; }
    QGroupBox* progressBox() const { return progress_; }
    QLabel* progressBattle() const { return progressBattle_; }
    QLabel* progressLeft() const { return progressLeft_; }
    QLabel* progressGroup() const { return progressGroup_; }
    QPushButton* cancelButton() const { return cancel_; }
    // The progress line in the battle view's frame, for the drawn views.
    QLabel* frameProgress() const { return frameProgress_; }
    const std::vector<EntrantStanding>& standings() const { return standings_; }

private:
    QWidget* buildButtons();
    QWidget* buildProgress();
    QWidget* buildResults();
    void battleStarting(const TournamentGroup& group);
    void battleEnded(const TournamentBattle& battle);
    void showStandings();
    void showSummary();
    void contestFileEdited();
    void setIdle(bool idle);

    BattleContext& ctx_;
    std::unique_ptr<TournamentHost> host_;
    std::vector<EntrantStanding> standings_;
    bool running_ = false;
    int battlesFought_ = 0;
    QPushButton* close_;
    QPushButton* select_;
    QPushButton* print_;
    QCheckBox* saveSummaries_;
    QLineEdit* contestFile_;
    QGroupBox* progress_;
    QLabel* progressBattle_;
    QLabel* progressLeft_;
    QLabel* progressGroup_;
    QPushButton* cancel_;
    QLabel* frameProgress_;
    QPlainTextEdit* summary_;
    QTableWidget* table_;
};

}  // namespace mandibax
