// One undo step of the map editor: the cells a stroke, a rectangle or a
// clear changed. Commands of the same stroke merge into one step.
#pragma once

#include <QtGui/QUndoCommand>
#include <vector>

#include "maps/gui/map_document.h"

namespace mandibax {

class PaintCellsCommand : public QUndoCommand {
public:
    PaintCellsCommand(MapDocument& document, std::vector<CellChange> changes, int stroke, const QString& text);

    void redo() override;
    void undo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    MapDocument& document_;
    std::vector<CellChange> changes_;
    int stroke_;
};

}  // namespace mandibax
