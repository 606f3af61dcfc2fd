/*
 * Shows the credits picture in a frameless dialog sized to the picture and centred on the work
 * area. A mouse press in the bottom strip accepts the dialog, and presses anywhere else do
 * nothing.
 */
#include "shell/credits_window.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QLabel>

#include "display/gui/window_placement.h"

namespace mandibax {

namespace {
constexpr int kStripHeight = 30;   // the close strip drawn along the picture's bottom
}

CreditsWindow::CreditsWindow(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog) {
    QPixmap picture(":/pictures/credits.png");
    auto* label = new QLabel(this);
    label->setPixmap(picture);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(picture.size());
    setToolTip("");
    centerOnWorkArea(*this);
}

void CreditsWindow::mousePressEvent(QMouseEvent* event) {
    // With a 200-pixel-high picture, a press at y 170 or lower closes it.
    if (event->position().y() >= height() - kStripHeight) accept();
}

}  // namespace mandibax
