// The battle setup screen: unit programs into the battle list, a map and a
// background, the battle options, scenarios, and the start of a battle.
#pragma once

#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>
#include <array>
#include <vector>

#include "settings/scenario.h"
#include "settings/setup_fields.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace mandibax {

class MainWindow;
class MapPreview;
class SetupFieldEdit;

// A battle-list row label: clicking it marks its unit.
class RowLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent*) override { emit clicked(); }
};

class SetupScreen : public QWidget {
    Q_OBJECT
public:
    explicit SetupScreen(MainWindow& window);

    // What opening the screen does: the lists rebuilt, the start button's
    // state, the fields and options shown from the records.
    void reopen();
    // Adds a program (a name of the list or a full path) as the next unit.
    void addUnit(const QString& program, bool enableStart);
    void clearBattleList();
    void markUnit(int row);
    // Redraws the lights and the row labels (the game's caral).
    void refreshBattleList();
    // Renames the program file `name` of the game folder, asking for the new name.
    void renameProgram(const QString& name);
    // Options read back from the records (after settings.dat or a scenario).
    void showOptions();
    // The program list read again from the game folder, its selection kept.
    void refreshProgramList();

    // Widgets, for the program's tests.
    QListWidget* programList() const { return programList_; }
    QListWidget* mapList() const { return mapList_; }
    QComboBox* backgroundList() const { return backgroundList_; }
    QListWidget* scenarioList() const { return scenarioList_; }
    QListWidget* compactList() const { return compactList_; }
    RowLabel* rowLabel(int row) const { return rows_[row - 1]; }
    // 80 off, 81 on, 83 marked.
    int rowLight(int row) const { return lightState_[row - 1]; }
    QPushButton* startButton() const { return start_; }
    QCheckBox* optionBox(const QString& caption) const;
    QRadioButton* optionButton(const QString& caption) const;
    SetupFieldEdit* field(SetupField f) const;
    QPushButton* button(const QString& caption) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildListsColumn();
    QWidget* buildMapColumn();
    QWidget* buildOptionsPanel();
    QWidget* buildSettingsPanel();
    QWidget* buildBattleList();
    QWidget* buildButtonsAndScenarios();
    QWidget* buildScenarioList();
    QPushButton* makeButton(const QString& caption, const QString& toolTip);
    QCheckBox* makeOption(const QString& caption, const QString& toolTip, bool BattleSettings::*flag);
    QRadioButton* makeChoice(const QString& caption, const QString& toolTip, QButtonGroup* group);
    SetupFieldEdit* makeField(SetupField f, const QString& toolTip = QString());
    void optionChanged();
    void rebuildProgramList();
    void rebuildMapList();
    void rebuildScenarioList();
    void rebuildBattleListFromRecords();
    void selectMap(const QString& name);
    void selectBackground(const QString& title);
    void browseProgram();
    void browseMap();
    void createScenario();
    void loadScenario(int index);
    void openAdvancedSettings();
    void fillMusicList();

    MainWindow& window_;
    QListWidget* programList_;
    QListWidget* mapList_;
    QComboBox* backgroundList_;
    QLabel* mapName_;
    MapPreview* preview_;
    QListWidget* compactList_;
    std::array<RowLabel*, 10> rows_{};
    std::array<QLabel*, 10> lights_{};
    std::array<int, 10> lightState_{};
    QListWidget* scenarioList_;
    std::vector<ScenarioEntry> scenarios_;
    QStackedWidget* optionPanels_;
    QPushButton* start_;
    QListWidget* musicList_;
    QLineEdit* recordFile_;
    std::vector<QCheckBox*> options_;
    std::vector<std::pair<QCheckBox*, bool BattleSettings::*>> optionFlags_;
    std::vector<SetupFieldEdit*> fields_;
    QButtonGroup* viewGroup_;
    QButtonGroup* windowGroup_;
    QButtonGroup* musicGroup_;
    bool showing_ = false;
    bool renameAsked_ = false;   // one question per right-button drag   // options being shown from the records, not clicked
};

}  // namespace mandibax
