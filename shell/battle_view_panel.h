// The battle screen: the battle view's frame (arena or Text Mode's log, its
// buttons and pace) with the shell's own addition to its row: in debug mode,
// the debug delay slider.
#pragma once

#include <QtWidgets/QWidget>
#include <vector>

class QHBoxLayout;
class QPushButton;
class QSlider;

namespace mandibax {

class BattleFrame;
class MainWindow;

class BattleViewPanel : public QWidget {
    Q_OBJECT
public:
    explicit BattleViewPanel(MainWindow& window);

    BattleFrame& frame() const { return *frame_; }
    QPushButton* soundButton() const;
    QSlider* debugDelay() const { return debugDelay_; }
    // The click loop's pause in debug mode: the slider's value in tenths of a second.
    int debugDelayMs() const;
    // The arena of the smaller window sizes leaves no width for one row of
    // buttons: the speed, pause and step controls then take a row of their own.
    void arrangeFor(int windowSize);
    bool paceOnOwnRow() const { return paceOnOwnRow_; }

private:
    MainWindow& window_;
    BattleFrame* frame_;
    QSlider* debugDelay_;
    QHBoxLayout* paceRow_;
    std::vector<QWidget*> paceWidgets_;
    bool paceOnOwnRow_ = false;
};

}  // namespace mandibax
