// Where secondary windows appear.
#pragma once

class QWidget;

namespace mandibax {

// Places a window in the middle of the desktop work area, not beyond its
// left or top edge.
void centerOnWorkArea(QWidget& window);

}  // namespace mandibax
