// The battle frame: the battle view (or Text Mode's log), its buttons, the
// speed control, and the FollowCam and Statistics windows that go with it.
#pragma once

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <memory>
#include <string>

#include "display/gui/battle_pace.h"
#include "display/gui/battle_view.h"
#include "display/gui/follow_cam_window.h"
#include "display/gui/game_audio.h"
#include "display/gui/source_watch_window.h"
#include "display/gui/statistics_window.h"
#include "base/battle_context.h"

namespace mandibax {

class BattleFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit BattleFrame(BattleContext& ctx, QWidget* parent = nullptr);
    ~BattleFrame() override;

    BattleView& view() { return *view_; }
    FollowCamWindow& followCam() { return *followCam_; }
    StatisticsWindow& statistics() { return *statistics_; }
    SourceWatchWindow& sourceWatch() { return *sourceWatch_; }
    BattlePace& pace() { return pace_; }

    // Text Mode: the log instead of the view; names, statistics and follow
    // cam cannot be opened.
    void setTextMode(bool on);
    // The log of Text Mode: the summary as it grows, caret at the end.
    void showLog(const std::string& summary);
    QString logText() const { return log_->toPlainText(); }

    QPushButton* namesButton() const { return namesButton_; }
    QPushButton* soundButton() const { return soundButton_; }
    QPushButton* musicButton() const { return musicButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    QPushButton* statisticsButton() const { return statisticsButton_; }
    QPushButton* followCamButton() const { return followCamButton_; }
    QPushButton* summaryButton() const { return summaryButton_; }
    QPushButton* pauseButton() const { return pauseButton_; }
    QPushButton* stepButton() const { return stepButton_; }
    QPushButton* stepClickButton() const { return stepClickButton_; }
    QSlider* speedSlider() const { return speed_; }
    // Room for the buttons of other parts of the battle frame.
    QHBoxLayout* buttonRow() const { return buttons_; }

    // The "&Follow Cam" button's opening; the front end adds the main
    // window's minimising.
    void openFollowCam();
    void toggleStatistics();
    void toggleNames();
    // "&Sound on" / "&Sound off": the option, saved, takes effect at the next cue.
    void toggleSound();
    // "Pause music": pauses or resumes the battle music.
    void pauseMusic();
    // The game's sound, played by the battle; none: the battle is silent.
    void setAudio(GameAudio* audio) { audio_ = audio; }
    GameAudio* audio() const { return audio_; }
    void cancel();
    void setSpeedStep(int step);
    // The summary button, centred in the arena picture: the battle is over.
    void showSummaryButton();
    // "Pause" and "Step" work while a battle is under way.
    void setBattleUnderWay(bool underWay);
    void setSummaryText(const QString& text);
    // Debug mode: "Step" runs to the marked unit's next line and "Step click"
    // to the end of the click; otherwise "Step" is a click step.
    void setLineStepping(bool on);
    // The battle holds at a line: the Pause button shows it paused.
    void showHeld();

signals:
    // Opening the follow cam minimises the main window; closing it brings
    // the battle frame or the summary back.
    void followCamOpened();
    // A setup option changed here and was saved.
    void optionsChanged();
    // The player moved the speed slider to `step` (the program's own changes
    // of the speed do not count).
    void speedChosen(int step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeSummaryButton();

    BattleContext& ctx_;
    BattlePace pace_;
    QStackedWidget* pages_;
    BattleView* view_;
    QPlainTextEdit* log_;
    std::size_t logShown_ = 0;
    QHBoxLayout* buttons_;
    QPushButton* cancelButton_;
    QPushButton* namesButton_;
    QPushButton* soundButton_;
    QPushButton* musicButton_;
    GameAudio* audio_ = nullptr;
    QPushButton* statisticsButton_;
    QPushButton* followCamButton_;
    QPushButton* summaryButton_;
    QSlider* speed_;
    QLabel* speedLabel_;
    QPushButton* pauseButton_;
    QPushButton* stepButton_;
    QPushButton* stepClickButton_;
    bool lineStepping_ = false;
    // Windows of their own, not children: minimising the main window must
    // not take the follow cam with it.
    std::unique_ptr<FollowCamWindow> followCam_;
    std::unique_ptr<StatisticsWindow> statistics_;
    std::unique_ptr<SourceWatchWindow> sourceWatch_;
};

}  // namespace mandibax
