// "Select Zibbit # you want placed?": picks which unit's start the unit-start
// entry paints.
#pragma once

#include <QtWidgets/QFrame>

class QLabel;
class QPushButton;
class QScrollBar;

namespace mandibax {

class UnitNumberPanel : public QFrame {
    Q_OBJECT
public:
    explicit UnitNumberPanel(QWidget* parent = nullptr);

    // Opens at unit 1.
    void start();
    int unit() const;
    QScrollBar* scrollBar() const { return scroll_; }
    QPushButton* continueButton() const { return continue_; }

signals:
    // The start code of the unit chosen ("I" unit 1 .. "R" unit 10).
    void codeChosen(char code);

private:
    QScrollBar* scroll_;
    QLabel* number_;
    QPushButton* continue_;
};

}  // namespace mandibax
