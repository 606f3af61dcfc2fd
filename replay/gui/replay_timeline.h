// The timeline under the replay arena: a slider over every click of the
// recording with the first click of each battle marked, pause and play, one
// click back and on, and where the playback stands.
#pragma once

#include <QLabel>
#include <QSlider>
#include <QToolButton>
#include <QWidget>
#include <vector>

namespace mandibax {

// A slider that marks the clicks where a battle begins.
class BattleMarkSlider : public QSlider {
    Q_OBJECT
public:
    explicit BattleMarkSlider(QWidget* parent = nullptr);
    void setBattleStarts(std::vector<int> clicks);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<int> starts_;
};

class ReplayTimeline : public QWidget {
    Q_OBJECT
public:
    explicit ReplayTimeline(QWidget* parent = nullptr);

    // A recording of `clicks` clicks whose battles begin after the clicks in `battleStarts`.
    void setRecording(int clicks, std::vector<int> battleStarts);
    // Shows the position without asking for a jump.
    void setPosition(int clicksDone, int battleNumber, int clickInBattle);
    void setPlaying(bool playing);

    BattleMarkSlider* slider() const { return slider_; }
    QToolButton* backButton() const { return back_; }
    QToolButton* pauseButton() const { return pause_; }
    QToolButton* forwardButton() const { return forward_; }
    QString positionText() const { return position_->text(); }

signals:
    // The user moved the slider to a click.
    void seekRequested(int clicks);
    // The slider is held: the playback waits until it is let go.
    void holdRequested(bool held);
    void pauseToggled();
    void stepBackRequested();
    void stepForwardRequested();

private:
    BattleMarkSlider* slider_;
    QToolButton* back_;
    QToolButton* pause_;
    QToolButton* forward_;
    QLabel* position_;
    int clicks_ = 0;
};

}  // namespace mandibax
