/*
 * Gives the cells a paint reaches under a mirror mode, skipping cells already listed.
 */
#include "maps/gui/mirror_mode.h"

#include "maps/map_codes.h"

namespace mandibax {

std::vector<QPoint> mirrored_cells(QPoint cell, MirrorMode mode, char code) {
    std::vector<QPoint> cells{cell};
    if (mode == MirrorMode::None || start_cell_unit(code) != 0) return cells;
    // Column x mirrors to kMapWidth-1-x, and row y mirrors to kMapHeight-1-y.
    const int column = kMapWidth - 1 - cell.x();
    const int row = kMapHeight - 1 - cell.y();
    auto add = [&cells](QPoint p) {
        // A cell on a centre line mirrors onto itself and is not added twice.
        for (QPoint c : cells)
            if (c == p) return;
        cells.push_back(p);
    };
    add({column, cell.y()});
    if (mode == MirrorMode::FourWay) {
        add({cell.x(), row});
        add({column, row});
    }
    return cells;
}

}  // namespace mandibax
