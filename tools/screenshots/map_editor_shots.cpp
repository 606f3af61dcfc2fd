// The map editor at each window size: a map painted in four-way mirror with
// its bars and status line (grid lines at 800x600), the tool panel, and the
// unit-number panel.
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>

#include "maps/gui/map_editor_dialogs.h"
#include "maps/gui/map_editor_window.h"
#include "maps/gui/palette_panel.h"
#include "maps/gui/unit_number_panel.h"
#include "maps/gui/map_view.h"
#include "shell/main_window.h"
#include "shell/setup_screen.h"
#include "tools/screenshots/shots.h"

namespace mandibax {
namespace {

// Grid lines as asked; nothing is saved.
class ShotDialogs : public MapEditorDialogs {
public:
    explicit ShotDialogs(bool gridLines) : gridLines_(gridLines) {}
    bool askYesNo(QWidget*, const QString& question) override {
        return gridLines_ && question.contains("grid lines");
    }
    std::optional<QString> askText(QWidget*, const QString&) override { return std::nullopt; }
    std::optional<QString> askSaveFile(QWidget*, const QString&) override { return std::nullopt; }
    void tell(QWidget*, const QString&) override {}

private:
    bool gridLines_;
};

void mouse(QWidget* widget, QEvent::Type type, QPoint pixel, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(pixel), widget->mapToGlobal(QPointF(pixel)), button, held, {});
    QApplication::sendEvent(widget, &event);
}

// A click of `button` on a cell of the map.
void click(MapView* view, QPoint cell, Qt::MouseButton button) {
    QSize size = view->cellSize();
    QPoint at(cell.x() * size.width() + size.width() / 2, cell.y() * size.height() + size.height() / 2);
    mouse(view, QEvent::MouseButtonPress, at, button, button);
    mouse(view, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}

}  // namespace
}  // namespace mandibax

MANDIBAX_SHOT_SET("map editor", [](mandibax::ShotContext& shots) {
    using namespace mandibax;
    SetupScreen* setup = shots.window.setupScreen();
    // Ten Zibbits in the battle list, so the status line warns about the map's six starts.
    bool filled = shots.window.context().state.unitCount == 0;
    if (filled)
        for (int k = 0; k < 10; ++k) setup->addUnit("turret.ai", true);
    ShotDialogs dialogs(shots.size == "800x600");
    auto* editor = new MapEditorWindow(shots.window.context(), shots.window, &dialogs);
    editor->open("fortress.map");
    editor->activateWindow();
    // Four-way mirror: mines in four places, four corner starts erased.
    editor->mirrorChoice()->setCurrentIndex(2);
    editor->palette()->entry('9')->click();
    click(editor->view(), {8, 8}, Qt::LeftButton);
    click(editor->view(), {3, 3}, Qt::RightButton);
    shoot(shots, *editor, "map-editor");
    editor->paletteButton()->click();
    shoot(shots, *editor, "map-editor-palette");
    mouse(editor->palette()->entry('Z'), QEvent::MouseButtonPress, QPoint(4, 4), Qt::RightButton, Qt::RightButton);
    editor->unitPanel()->scrollBar()->setValue(7);
    shoot(shots, *editor, "map-editor-unit-number");
    editor->close();
    settle();
    if (filled) setup->clearBattleList();
});
