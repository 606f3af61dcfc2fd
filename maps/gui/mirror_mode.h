// Mirror modes of the map editor: what is painted on one side is painted on
// the other side too, so a fair arena takes a quarter of the work.
#pragma once

#include <QtCore/QPoint>
#include <vector>

namespace mandibax {

enum class MirrorMode { None, LeftRight, FourWay };

// The cells a paint of `code` at `cell` reaches: the cell, and its mirror
// images. A numbered start belongs to one unit and is never mirrored: a
// unit placed twice would push another unit off the arena's starts.
std::vector<QPoint> mirrored_cells(QPoint cell, MirrorMode mode, char code);

}  // namespace mandibax
