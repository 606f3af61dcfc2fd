/*
 * The map editor window: a MapView over a MapDocument, palette and unit-number panels floating
 * over the view, a bottom bar with the mirror choice and undo/redo, and a status line that surveys
 * the map. load reads the window size, background and map into the view and the document. Palette
 * signals lead to selectCode, new map, clear, save and close, and saving writes the document's
 * cells and then marks its stack clean. open_map_editor raises an editor that is already visible
 * instead of making a second one. Every question goes through the MapEditorDialogs seam, and the
 * window owns Qt dialogs when none is passed in.
 */
#include "maps/gui/map_editor_window.h"

#include <QtCore/QFile>
#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

#include "base/battle_context.h"
#include "base/game_folder.h"
#include "base/text_format.h"
#include "display/gui/qt_text.h"
#include "display/gui/twips.h"
#include "maps/gui/edit_size.h"
#include "maps/gui/editor_codes.h"
#include "maps/gui/map_editor_dialogs.h"
#include "maps/gui/map_view.h"
#include "maps/gui/palette_panel.h"
#include "maps/gui/unit_number_panel.h"
#include "maps/background_catalogue.h"
#include "maps/map_codes.h"
#include "maps/map_file.h"
#include "maps/map_source.h"
#include "maps/map_survey.h"

namespace mandibax {

namespace {

const char* const kCaption = "Mandibax Map Editor (";

// The arena as the editor keeps it: codes no palette entry paints are blank.
std::string editor_cells(const std::string& fileCells) {
    // Each cell is read with map_code and passed through editor_code, so codes the palette does
    // not paint come in as blank floor. The result has kMapCellCount codes whatever fileCells
    // holds.
    std::string cells(kMapCellCount, '0');
    for (int row = 0; row < kMapHeight; ++row)
        for (int column = 0; column < kMapWidth; ++column)
            cells[row * kMapWidth + column] = editor_code(map_code(fileCells, row, column));
    return cells;
}

}  // namespace

MapEditorWindow::MapEditorWindow(BattleContext& ctx, QWidget& mainWindow, MapEditorDialogs* dialogs)
    : QWidget(&mainWindow, Qt::Window), ctx_(ctx), mainWindow_(mainWindow) {
    // Without a dialogs object the window creates and owns Qt's own, so dialogs_ is set from here
    // on.
    if (!dialogs) {
        ownDialogs_ = std::make_unique<QtMapEditorDialogs>();
        dialogs = ownDialogs_.get();
    }
    dialogs_ = dialogs;
    // Closing deletes the window together with its document and any dialogs it owns.
    setAttribute(Qt::WA_DeleteOnClose);
    QFont small("Liberation Sans");
    small.setPointSize(8);
    setFont(small);

    stage_ = new QWidget;
    auto* stageLayout = new QHBoxLayout(stage_);
    stageLayout->setContentsMargins(0, 0, 0, 0);
    view_ = new MapView(document_, settings_);
    stageLayout->addWidget(view_, 0, Qt::AlignCenter);
    // The panels are children of stage_ but are not in its layout, so they float over the map and
    // are positioned only by placePanels.
    palette_ = new PalettePanel(stage_);
    palette_->hide();
    unitPanel_ = new UnitNumberPanel(stage_);
    unitPanel_->hide();
    // A panel's size follows its contents (a new picture of the selected object).
    palette_->installEventFilter(this);
    unitPanel_->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 2);
    layout->setSpacing(3);
    layout->addWidget(stage_, 1);
    layout->addWidget(buildBottomBar());
    status_ = new QLabel;
    status_->setTextFormat(Qt::RichText);
    status_->setWordWrap(true);
    layout->addWidget(status_);

    // Every change to the cells, including undo and redo, recounts the status line.
    connect(&document_, &MapDocument::cellsChanged, this, &MapEditorWindow::updateStatus);
    connect(view_, &MapView::pointerMoved, this, &MapEditorWindow::showPointer);
    connect(view_, &MapView::pointerOverMapWithoutRightButton, palette_, &QWidget::hide);
    connect(palette_, &PalettePanel::entryClicked, this, [this](char code) {
        // While the number panel is showing, picking the unit start entry selects numbered start 1
        // and scrolls the panel to it, instead of selecting the plain start code.
        if (code == 'Z' && unitPanel_->isVisible()) {
            unitPanel_->scrollBar()->setValue(1);
            code = unit_start_code(1);
        }
        selectCode(code);
    });
    // A right click on the unit start entry swaps the palette for the number panel and selects
    // start 1.
    connect(palette_, &PalettePanel::unitStartRightButton, this, [this] {
        palette_->hide();
        unitPanel_->start();
        placePanels();
        selectCode(unit_start_code(1));
    });
    connect(unitPanel_, &UnitNumberPanel::codeChosen, this, &MapEditorWindow::selectCode);
    connect(palette_, &PalettePanel::newMapClicked, this, &MapEditorWindow::createNewMap);
    connect(palette_, &PalettePanel::clearMapClicked, this, &MapEditorWindow::clearMap);
    connect(palette_, &PalettePanel::returnClicked, palette_, &QWidget::hide);
    connect(palette_, &PalettePanel::saveClicked, this, &MapEditorWindow::saveChanges);
    connect(palette_, &PalettePanel::closeClicked, this, &QWidget::close);
}

MapEditorWindow::~MapEditorWindow() = default;

QWidget* MapEditorWindow::buildBottomBar() {
    auto* bar = new QWidget;
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(0, 0, 0, 0);
    // In Qt button text "&&" shows a single ampersand, and "&o" marks the access key.
    showPalette_ = new QPushButton("Choose &object && file options");
    h->addWidget(showPalette_);
    auto* mirrorLabel = new QLabel("M&irror:");
    mirror_ = new QComboBox;
    mirror_->addItems({"None", "Left-right", "Four-way"});
    mirror_->setToolTip("Paints the mirror images of every cell too, so both sides of the arena are alike. "
                        "Numbered starts are never mirrored: each belongs to one Zibbit.");
    mirrorLabel->setBuddy(mirror_);
    h->addSpacing(8);
    h->addWidget(mirrorLabel);
    h->addWidget(mirror_);
    h->addSpacing(8);

    QUndoStack& stack = document_.undoStack();
    // The actions are added to the window so their shortcuts work anywhere in it, and each one
    // also drives a tool button.
    auto* undo = new QAction("&Undo", this);
    undo->setShortcut(QKeySequence::Undo);
    auto* redo = new QAction("Re&do", this);
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    for (QAction* a : {undo, redo}) {
        // The actions start disabled; the stack's canUndoChanged and canRedoChanged signals enable
        // them once there is a step to undo or redo.
        a->setEnabled(false);
        addAction(a);
        auto* button = new QToolButton;
        button->setDefaultAction(a);
        h->addWidget(button);
    }
    connect(undo, &QAction::triggered, &stack, &QUndoStack::undo);
    connect(redo, &QAction::triggered, &stack, &QUndoStack::redo);
    connect(&stack, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(&stack, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    // A step pushed as "Paint" gives the tooltip "Undo paint (Ctrl+Z)".
    connect(&stack, &QUndoStack::undoTextChanged, undo,
            [undo](const QString& text) { undo->setToolTip("Undo " + text.toLower() + " (Ctrl+Z)"); });
    connect(&stack, &QUndoStack::redoTextChanged, redo,
            [redo](const QString& text) { redo->setToolTip("Redo " + text.toLower() + " (Ctrl+Y)"); });
    h->addStretch();
    auto* hint = new QLabel("Shift+drag: rectangle");
    h->addWidget(hint);

    connect(showPalette_, &QPushButton::clicked, this, &MapEditorWindow::showPalette);
    connect(mirror_, &QComboBox::currentIndexChanged, this,
            [this](int index) { settings_.mirror = static_cast<MirrorMode>(index); });
    return bar;
}

void MapEditorWindow::open(const std::string& mapName) {
    editMapName_ = mapName;
    setWindowTitle(caption());
    show();
    load(mapName, false);
}

void MapEditorWindow::load(const std::string& mapName, bool asUndoStep) {
    unitPanel_->hide();
    // The size comes from settings.dat, otherwise the largest size that fits the main window.
    editSize_ = edit_size_from_settings(ctx_.path);
    if (editSize_ == 0) editSize_ = window_size_fitting(mainWindow_.size());
    // The arena's background under the map, as the next battle draws it.
    BackgroundChoice choice =
        choose_background(read_background_catalogue(ctx_.path), ctx_.settings.backgroundTitle, editSize_);
    QImage background;
    if (!choice.picture.empty())
        background.load(QFile::decodeName(QByteArray::fromStdString(background_picture_path(ctx_.path, choice.picture))));
    // Set once before the grid-lines question so that placeWindow sizes the window for these
    // pictures, and set again after the answer so the chosen grid lines are used.
    view_->setPictures(editSize_, gridLines_, background);
    placeWindow();
    gridLines_ = dialogs_->askYesNo(this, "Do you want the Map Editor to show grid lines?");
    // The wait cursor covers reading the map and filling the document, and is restored once the
    // document is set.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::string cells = editor_cells(read_map_or_default(ctx_.path, mapName).map.cells);
    view_->setPictures(editSize_, gridLines_, background);
    palette_->setPictures(*view_);
    // Blank floor is selected again on every load.
    selectCode('0');
    // Clearing goes through replace so that it can be undone; opening a map starts a fresh,
    // unmodified history.
    if (asUndoStep) document_.replace(cells, "Clear map");
    else document_.reset(cells);
    QApplication::restoreOverrideCursor();
    palette_->hide();
    palette_->setMapName(to_qt(editMapName_));
    updateStatus();
}

void MapEditorWindow::placeWindow() {
    // The main window's size, or more where the map and its bars need it.
    QSize size = mainWindow_.size().expandedTo(minimumSizeHint());
    resize(size);
    // Falls back to the primary screen when the main window reports none.
    QScreen* screen = mainWindow_.screen() ? mainWindow_.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect area = screen->geometry();
    // Centred across the screen; vertically, the window's middle sits px(400)/2 above the screen's
    // middle, with the top held at 0 or below it.
    int top = std::max(0, (area.height() - px(400)) / 2 - size.height() / 2);
    move(area.left() + (area.width() - size.width()) / 2, area.top() + top);
}

void MapEditorWindow::selectCode(char code) {
    settings_.currentCode = code;
    // The selected tile uses the grid-lines picture for blank floor when grid lines are on, as the
    // map shows it.
    palette_->showSelected(view_->tile(editor_picture(code, gridLines_)), palette_name(code));
}

void MapEditorWindow::showPalette() {
    palette_->show();
    palette_->raise();
    placePanels();
}

void MapEditorWindow::placePanels() {
    // Both panels float over the middle of the map.
    for (QWidget* panel : {static_cast<QWidget*>(palette_), static_cast<QWidget*>(unitPanel_)}) {
        // A panel larger than the stage is shrunk to the stage's size. Both panels are sized and
        // centred even while hidden.
        QSize size = panel->sizeHint().boundedTo(stage_->size());
        panel->resize(size);
        panel->move((stage_->width() - size.width()) / 2, (stage_->height() - size.height()) / 2);
    }
}

bool MapEditorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::LayoutRequest && (watched == palette_ || watched == unitPanel_))
        QMetaObject::invokeMethod(this, &MapEditorWindow::placePanels, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void MapEditorWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Keeps the floating panels centred as the stage changes size.
    placePanels();
}

QString MapEditorWindow::caption() const { return kCaption + to_qt(editMapName_) + ")"; }

void MapEditorWindow::showPointer(QPoint cell) {
    QString code = MapDocument::inGrid(cell) ? QString(QChar(document_.code(cell))) : QString();
    // The title shows the pointer's cell and its code, for example " X: 3  Y: 5   G: F". The code
    // is left empty outside the grid.
    setWindowTitle(caption() + QString(" X: %1  Y: %2 ").arg(cell.x()).arg(cell.y()) + "  G: " + code);
}

QString MapEditorWindow::statusText() const { return status_->text(); }

void MapEditorWindow::updateStatus() {
    MapSurvey s = survey_map(document_.cells());
    int numbered = 0;
    // numberedStarts is indexed by unit, 1..10.
    for (int unit = 1; unit <= 10; ++unit) numbered += s.numberedStarts[unit];
    QString starts = numbered == 0
                         ? QString("none")
                         : QString("%1 (Zibbit %2)").arg(numbered).arg(to_qt(numbered_units_text(s)));
    auto cells = [](int n) { return QString::number(n) + (n == 1 ? " cell" : " cells"); };
    QString border = "closed";
    if (s.openBorderCells > 0) {
        // For example, three open border cells read as "open at 3 cells (a battle closes it with
        // barriers)".
        border = "open at " + cells(s.openBorderCells) + " (a battle closes it with barriers";
        // The flags and mines on an open border are counted separately, because they stay open.
        if (int n = s.borderFlagsAndMines; n > 0)
            border += QString(", but %1 flag or mine %2 open").arg(n).arg(n == 1 ? "cell stays" : "cells stay");
        border += ")";
    }
    QString text = QString("Numbered starts: %1 &nbsp; Plain starts: %2 &nbsp; Flags: %3 &nbsp; Mines: %4 &nbsp; "
                           "Border: %5")
                       .arg(starts)
                       .arg(s.plainStarts)
                       .arg(s.flags)
                       .arg(s.mines)
                       .arg(border);
    int units = ctx_.state.unitCount;
    int usable = usable_starts(s, units);
    // The red warning is added only when the survey yields fewer usable starts than there are
    // units in the current battle list.
    if (usable < units)
        text += QString("<br><font color=\"#c00000\">Start cells for %1 of the %2 Zibbits in the battle list: "
                        "the others start at their built-in places.</font>")
                    .arg(usable)
                    .arg(units);
    status_->setText(text);
}

void MapEditorWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The battle list may have changed while the editor was in the background.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) updateStatus();
}

QString MapEditorWindow::presetPath() const {
    // The current map's path in the game folder, offered as the starting point of the save dialog.
    return QFile::decodeName(QByteArray::fromStdString(find_in_folder(ctx_.path, editMapName_)));
}

void MapEditorWindow::createNewMap() {
    std::optional<QString> answer = dialogs_->askText(this, "Enter New Map File Name: (.MAP file extension.)");
    // A cancelled dialog or a blank name changes nothing.
    if (!answer || answer->trimmed().isEmpty()) return;
    // Painting not yet saved would go with the old map.
    if (document_.isModified() &&
        dialogs_->askYesNo(this, "Do you want to save your changes to " + to_qt(editMapName_) + " first?") &&
        !saveChanges())
        return;
    // Answering no drops the unsaved painting; a save that is cancelled or fails stops the new
    // map.
    std::string name = from_qt(answer->trimmed());
    // ".map" is added unless the name already contains it in any letter case: "arena" becomes
    // "arena.map", while "Arena.MAP" is kept as it is.
    if (lower_case(name).find(".map") == std::string::npos) name += ".map";
    // The default map is loaded as the new map's content and the window is renamed afterwards, so
    // the first save offers the new name. load also resets the history, so the new map starts
    // unmodified.
    load(kDefaultMapName, false);
    editMapName_ = name;
    setWindowTitle(caption());
    palette_->setMapName(to_qt(editMapName_));
}

// Reloads the default map as one undo step, so a clear can be undone.
void MapEditorWindow::clearMap() { load(kDefaultMapName, true); }

bool MapEditorWindow::saveChanges() {
    std::optional<QString> file = dialogs_->askSaveFile(this, presetPath());
    if (!file || file->isEmpty()) return false;
    // encodeName turns the chosen path into the local 8-bit file name the writer takes.
    std::string error = write_map_file(QFile::encodeName(*file).toStdString(), document_.cells());
    if (!error.empty()) {
        dialogs_->tell(this, to_qt(error));
        return false;
    }
    // The map counts as saved only after a successful write.
    document_.markSaved();
    emit mapFilesChanged();
    return true;
}

void MapEditorWindow::closeEvent(QCloseEvent* event) {
    // A save that is cancelled or fails keeps the editor open with the map.
    if (document_.isModified() && dialogs_->askYesNo(this, "Do you want to save your changes before exiting?") &&
        !saveChanges()) {
        event->ignore();
        return;
    }
    // Emitted on every close, so the main window refreshes its map list even when nothing was
    // saved here.
    emit mapFilesChanged();
    event->accept();
}

MapEditorWindow* open_map_editor(BattleContext& ctx, QWidget& mainWindow, const std::string& mapName,
                                 const std::function<void()>& mapFilesChanged) {
    // Only one editor is shown at a time: a visible one is raised and returned, and its map is
    // left as it is.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* open = qobject_cast<MapEditorWindow*>(w); open && open->isVisible()) {
            open->raise();
            open->activateWindow();
            return open;
        }
    auto* editor = new MapEditorWindow(ctx, mainWindow);
    // The main window is the connection's context, so the callback is disconnected when the main
    // window is destroyed.
    if (mapFilesChanged) QObject::connect(editor, &MapEditorWindow::mapFilesChanged, &mainWindow, mapFilesChanged);
    editor->open(mapName);
    return editor;
}

}  // namespace mandibax
