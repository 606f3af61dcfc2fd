// "Tournament Zibbit Selection": program files picked from the places a
// player keeps them into the entrant list; "Start Tournament" checks the
// count, asks whether to add more, shuffles when asked and writes tbattle.dat.
#pragma once

#include <QtWidgets/QDialog>
#include <functional>
#include <string>
#include <vector>

#include "base/battle_context.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;

namespace mandibax {

class TournamentSelectionWindow : public QDialog {
    Q_OBJECT
public:
    explicit TournamentSelectionWindow(BattleContext& ctx, QWidget* parent = nullptr);

    // The question before the start, answered true for Yes. A message box
    // with No as the default; tests answer it themselves.
    std::function<bool(const std::string& question)> askYesNo;

    // The folder whose program files the file list shows. A folder that
    // cannot be listed sends the place list back to the game folder.
    void showFolder(const QString& folder);
    QString folder() const { return folder_; }

    void addSelected();
    void selectAll();
    void clearList();
    void startTournament();

    // True once "Start Tournament" has written tbattle.dat.
    bool started() const { return started_; }
    // The entrants as written to tbattle.dat: full paths, in list order.
    const std::vector<std::string>& entrants() const { return entrants_; }

    QComboBox* placeList() const { return places_; }
    QListWidget* folderList() const { return folders_; }
    QListWidget* fileList() const { return files_; }
    QListWidget* entrantList() const { return entrantList_; }
    QCheckBox* randomizeBox() const { return randomize_; }
    QPushButton* startButton() const { return start_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* selectAllButton() const { return selectAll_; }
    QPushButton* clearButton() const { return clear_; }

private:
    void fillPlaces();
    void placeChosen(int index);
    void listFiles();

    BattleContext& ctx_;
    QString folder_;
    QString placeRoot_;
    std::vector<std::string> entrants_;
    bool started_ = false;
    QComboBox* places_;
    QListWidget* folders_;
    QListWidget* files_;
    QListWidget* entrantList_;
    QCheckBox* randomize_;
    QPushButton* add_;
    QPushButton* selectAll_;
    QPushButton* clear_;
    QPushButton* start_;
};

}  // namespace mandibax
