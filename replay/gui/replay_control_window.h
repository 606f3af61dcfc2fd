// The replay control window "Battle Replay": the recordings of the game
// folder, Start, Stop, slower and faster, the battle number, and the "Mark
// Zibbit" rows that show each unit's recorded figures and choose the unit
// ringed on the arena. It owns the playback and the arena window.
#pragma once

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>
#include <string>

#include "base/battle_context.h"
#include "replay/gui/replay_playback.h"

namespace mandibax {

class ReplayArenaWindow;

constexpr const char* kReplayRowHeader = "Mk Name      Am Dm  Fuel  OH  Burn  Score ";

class ReplayControlWindow : public QWidget {
    Q_OBJECT
public:
    // Files, the sprite set and messages come from the battle context: its
    // game folder, window size and front end.
    explicit ReplayControlWindow(BattleContext& ctx, QWidget* parent = nullptr);
    ~ReplayControlWindow() override;

    // "&View recorded battles": shown and brought up with its list of the
    // game folder's recordings.
    void open();
    // Opens the viewer on one recording (a path, or a name in the game folder)
    // and plays it as "&Start" would.
    void playRecording(const std::string& path);

    // "&Start", "S&top".
    void start();
    void stop();
    // The list of "*.rec" files of the game folder, the selection kept.
    void refreshList();

    ReplayPlayback& playback() { return playback_; }
    ReplayArenaWindow* arena() const { return arena_; }
    QListWidget* fileList() const { return files_; }
    QPushButton* button(const QString& caption) const;
    QLabel* battleNumberLabel() const { return battleNumber_; }
    QRadioButton* row(int slot) const { return rows_[static_cast<size_t>(slot - 1)]; }
    QLabel* headerLabel() const { return header_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildFileColumn();
    QWidget* buildButtonColumn();
    QWidget* buildRows();
    void showScene();
    void restoreRowColours();
    void setRowColour(int slot, const QColor& colour);

    BattleContext& ctx_;
    ReplayPlayback playback_;
    ReplayArenaWindow* arena_;
    QListWidget* files_;
    std::vector<QPushButton*> buttons_;
    QPushButton* start_ = nullptr;
    QLabel* battleNumber_;
    QLabel* header_;
    std::array<QRadioButton*, kMaxUnits> rows_{};
    std::array<QColor, kMaxUnits> rowColours_{};
    // What each row was last set from (forgotten at every start).
    struct RowShown {
        int32_t click = -2;   // the scene's rowClick; -2: nothing yet
        bool grey = false;
        bool operator==(const RowShown&) const = default;
    };
    std::array<RowShown, kMaxUnits> rowsShown_{};
    bool arenaSized_ = false;
    std::string extraFile_;   // a recording opened from outside the game folder
};

}  // namespace mandibax
