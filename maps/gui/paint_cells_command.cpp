#include "maps/gui/paint_cells_command.h"

#include <algorithm>

namespace mandibax {

namespace {
constexpr int kPaintCellsId = 0x4d50;   // any fixed number: only these commands merge with each other
}

PaintCellsCommand::PaintCellsCommand(MapDocument& document, std::vector<CellChange> changes, int stroke,
                                     const QString& text)
    : QUndoCommand(text), document_(document), changes_(std::move(changes)), stroke_(stroke) {}

void PaintCellsCommand::redo() { document_.apply(changes_, true); }

void PaintCellsCommand::undo() { document_.apply(changes_, false); }

int PaintCellsCommand::id() const { return kPaintCellsId; }

bool PaintCellsCommand::mergeWith(const QUndoCommand* other) {
    auto* next = static_cast<const PaintCellsCommand*>(other);
    if (next->stroke_ != stroke_) return false;
    // A cell changed twice in a stroke keeps its first "before": undo goes
    // back to what was there when the stroke began.
    for (const CellChange& c : next->changes_) {
        auto same = std::find_if(changes_.begin(), changes_.end(), [&](const CellChange& e) { return e.index == c.index; });
        if (same != changes_.end()) same->after = c.after;
        else changes_.push_back(c);
    }
    return true;
}

}  // namespace mandibax
