/*
 * Holds the map as one string of kMapCellCount codes and records every edit as a list of
 * CellChange entries pushed to a QUndoStack inside a PaintCellsCommand. paint and replace work out
 * the changes against the current cells and push them; the commands call apply to move cells
 * forward or back, which emits cellsChanged. The stack's clean state, inverted, drives
 * modifiedChanged.
 */
#include "maps/gui/map_document.h"

#include "maps/gui/paint_cells_command.h"
#include "maps/map_codes.h"

namespace mandibax {

MapDocument::MapDocument(QObject* parent) : QObject(parent), cells_(kMapCellCount, '0') {
    // Saving, or undoing back to the saved state, makes the stack clean and so reports the map as
    // unmodified.
    connect(&undoStack_, &QUndoStack::cleanChanged, this, [this](bool clean) { emit modifiedChanged(!clean); });
}

// Cells outside the grid read as blank floor.
char MapDocument::code(QPoint cell) const { return inGrid(cell) ? cells_[indexOf(cell)] : '0'; }

bool MapDocument::inGrid(QPoint cell) {
    return cell.x() >= 0 && cell.x() < kMapWidth && cell.y() >= 0 && cell.y() < kMapHeight;
}

int MapDocument::indexOf(QPoint cell) { return cell.y() * kMapWidth + cell.x(); }

void MapDocument::reset(std::string cells) {
    // A short string is padded with blank floor and a long one is cut, so cells_ always holds
    // kMapCellCount codes.
    cells.resize(kMapCellCount, '0');
    cells_ = std::move(cells);
    undoStack_.clear();
    undoStack_.setClean();
    emit cellsChanged();
}

void MapDocument::paint(const std::vector<QPoint>& cells, char code, int stroke, const QString& text) {
    std::vector<CellChange> changes;
    // Changes are found on a copy, so a cell listed twice gives one change: the second time it
    // already holds the code. cells_ itself is changed only through the pushed command.
    std::string after = cells_;
    for (QPoint cell : cells) {
        if (!inGrid(cell) || after[indexOf(cell)] == code) continue;
        changes.push_back({indexOf(cell), after[indexOf(cell)], code});
        after[indexOf(cell)] = code;
    }
    push(std::move(changes), stroke, text);
}

void MapDocument::replace(const std::string& cells, const QString& text) {
    std::vector<CellChange> changes;
    // Only indexes present in both strings are compared, so cells past the end of a short `cells`
    // keep their codes. A fresh stroke number keeps this step apart from any brush stroke.
    for (int index = 0; index < kMapCellCount && index < static_cast<int>(cells.size()); ++index)
        if (cells[index] != cells_[index]) changes.push_back({index, cells_[index], cells[index]});
    push(std::move(changes), newStroke(), text);
}

void MapDocument::push(std::vector<CellChange> changes, int stroke, const QString& text) {
    if (!changes.empty()) undoStack_.push(new PaintCellsCommand(*this, std::move(changes), stroke, text));
}

void MapDocument::apply(const std::vector<CellChange>& changes, bool forward) {
    if (forward) {
        for (const CellChange& c : changes) cells_[c.index] = c.after;
    } else {
        // Undo walks the list backwards, so a cell that appears more than once ends with the
        // before code of its first entry.
        for (auto c = changes.rbegin(); c != changes.rend(); ++c) cells_[c->index] = c->before;
    }
    emit cellsChanged();
}

}  // namespace mandibax
