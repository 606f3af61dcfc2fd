#include "display/gui/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace mandibax {

// Centres a window on the primary screen's available area; without a primary screen the window
// stays where it is.
void centerOnWorkArea(QWidget& window) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    QRect work = screen->availableGeometry();
    QSize size = window.frameGeometry().size();
    // A window wider than the area would get a negative offset. For example, a 1200-wide window in
    // a 1000-wide area gives -100, which is clamped to the left edge.
    int left = std::max(work.left(), work.left() + (work.width() - size.width()) / 2);
    int top = std::max(work.top(), work.top() + (work.height() - size.height()) / 2);
    window.move(left, top);
}

}  // namespace mandibax
