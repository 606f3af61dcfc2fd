// The map editor window: the map picture with its tools, the tool panel,
// the unit-number panel, the mirror choice, undo and redo, and a status
// line that tells what a battle on the map will meet.
#pragma once

#include <QtWidgets/QWidget>
#include <functional>
#include <memory>
#include <string>

#include "maps/gui/map_document.h"
#include "maps/gui/map_tool.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace mandibax {

struct BattleContext;
class MapEditorDialogs;
class MapView;
class PalettePanel;
class UnitNumberPanel;

class MapEditorWindow : public QWidget {
    Q_OBJECT
public:
    // `mainWindow` gives the size and, when settings.dat names none, the
    // picture set; `dialogs` answers the questions (Qt's dialogs when null).
    MapEditorWindow(BattleContext& ctx, QWidget& mainWindow, MapEditorDialogs* dialogs = nullptr);
    ~MapEditorWindow() override;

    // Shows the window and loads `mapName` (a name of the game folder or a
    // path); default.dat when it cannot be read.
    void open(const std::string& mapName);

    // The buttons of the tool panel.
    void createNewMap();
    void clearMap();
    bool saveChanges();

    MapDocument& document() { return document_; }
    MapView* view() const { return view_; }
    PalettePanel* palette() const { return palette_; }
    UnitNumberPanel* unitPanel() const { return unitPanel_; }
    QComboBox* mirrorChoice() const { return mirror_; }
    QPushButton* paletteButton() const { return showPalette_; }
    QString statusText() const;
    const std::string& editMapName() const { return editMapName_; }
    char currentCode() const { return settings_.currentCode; }
    int editSize() const { return editSize_; }
    bool gridLines() const { return gridLines_; }

signals:
    // A map file was written, or the editor closed: the map list may differ.
    void mapFilesChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildBottomBar();
    // Loading: the window placed, the grid-lines question, the map (or
    // default.dat) read, pictures and palette set for the picture set. A
    // clear is an undo step; any other load starts a fresh history.
    void load(const std::string& mapName, bool asUndoStep);
    void placeWindow();
    void selectCode(char code);
    void showPalette();
    void placePanels();
    void showPointer(QPoint cell);
    void updateStatus();
    QString caption() const;
    QString presetPath() const;

    BattleContext& ctx_;
    QWidget& mainWindow_;
    std::unique_ptr<MapEditorDialogs> ownDialogs_;
    MapEditorDialogs* dialogs_;
    MapDocument document_;
    PaintSettings settings_;
    std::string editMapName_;
    int editSize_ = 1;
    bool gridLines_ = false;
    QWidget* stage_;
    MapView* view_;
    PalettePanel* palette_;
    UnitNumberPanel* unitPanel_;
    QPushButton* showPalette_;
    QComboBox* mirror_;
    QLabel* status_;
};

// Opens the map editor on `mapName`, or brings forward the one already open.
// `mapFilesChanged` runs after every save and when the editor closes.
MapEditorWindow* open_map_editor(BattleContext& ctx, QWidget& mainWindow, const std::string& mapName,
                                 const std::function<void()>& mapFilesChanged);

}  // namespace mandibax
