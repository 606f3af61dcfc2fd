// The map being edited: its 1440 codes and the undo stack of every change.
// Views draw it and tools change it only through commands on its stack, so
// every change can be undone and "modified" is the stack's distance from
// the last load or save.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtGui/QUndoStack>
#include <string>
#include <vector>

namespace mandibax {

// One cell's code before and after a change.
struct CellChange {
    int index;   // row * 45 + column
    char before;
    char after;
};

class MapDocument : public QObject {
    Q_OBJECT
public:
    explicit MapDocument(QObject* parent = nullptr);

    const std::string& cells() const { return cells_; }
    char code(QPoint cell) const;
    static bool inGrid(QPoint cell);
    static int indexOf(QPoint cell);

    // A freshly loaded map: no history, not modified.
    void reset(std::string cells);
    // Paints `code` into `cells` as one undo step, or into the step of the
    // stroke `stroke` when that step is on top of the stack (one mouse
    // stroke, one step). Cells that already hold the code are left out; a
    // change of nothing pushes nothing.
    void paint(const std::vector<QPoint>& cells, char code, int stroke, const QString& text);
    // Every cell to its code in `cells`, as one undo step.
    void replace(const std::string& cells, const QString& text);
    // A number no stroke has used yet.
    int newStroke() { return ++lastStroke_; }

    bool isModified() const { return !undoStack_.isClean(); }
    void markSaved() { undoStack_.setClean(); }
    QUndoStack& undoStack() { return undoStack_; }

    // Used by the commands: sets each cell to its before or after code.
    void apply(const std::vector<CellChange>& changes, bool forward);

signals:
    void cellsChanged();
    void modifiedChanged(bool modified);

private:
    void push(std::vector<CellChange> changes, int stroke, const QString& text);

    std::string cells_;
    QUndoStack undoStack_;
    int lastStroke_ = 0;
};

}  // namespace mandibax
