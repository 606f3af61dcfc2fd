// The title screen: the title picture and its five picture buttons.
#pragma once

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QWidget>

class QLabel;

namespace mandibax {

class MainWindow;

// A button that is only its picture and sinks a little while held down.
class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    PictureButton(const QString& picture, const QString& toolTip, QWidget* parent);
    QSize sizeHint() const override;
    // Where the button rests; it is drawn one pixel (15 twips) lower right while pressed.
    void place(QPoint restingPosition);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPixmap picture_;
    QPoint resting_;
};

class TitleScreen : public QWidget {
    Q_OBJECT
public:
    explicit TitleScreen(MainWindow& window);

    enum Button { Viewer, Setup, Editor, Exit, Credits, ButtonCount };
    PictureButton* button(Button b) const { return buttons_[b]; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    MainWindow& window_;
    QLabel* picture_;
    PictureButton* buttons_[ButtonCount];
};

}  // namespace mandibax
