// The map editor: painting and erasing strokes, undo and redo, the tools and
// mirror modes, loading and saving map files, and a map painted in the
// editor fought on from the setup screen.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>
#include <deque>
#include <functional>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include "desktop_fixture.h"
#include "maps/gui/map_editor_dialogs.h"
#include "maps/gui/map_editor_window.h"
#include "maps/gui/map_view.h"
#include "maps/gui/palette_panel.h"
#include "maps/gui/unit_number_panel.h"
#include "maps/map_checksum.h"
#include "maps/map_codes.h"
#include "maps/map_file.h"
#include "shell/setup_field_edit.h"
#include "shell/setup_screen.h"

using namespace mandibax;
using mandibax::testing::DesktopFixture;

namespace {

// Answers the editor's questions from lists; a question with no answer
// left is answered No or cancelled.
class ScriptedDialogs : public MapEditorDialogs {
public:
    // Queued answers to yes/no questions, taken from the front; once the queue is empty every
    // further question is answered No.
    std::deque<bool> yesNo;
    // Queued answers to text prompts; a nullopt entry stands for a cancelled input, the same as
    // running out of answers.
    std::deque<std::optional<QString>> texts;
    // Queued answers to the save dialog; a nullopt entry cancels it.
    std::deque<std::optional<QString>> files;
    // Every yes/no question and text prompt in the order it was put, so tests can check it by
    // index: asked[0] is the grid-lines question from open().
    QStringList asked;
    QStringList told;
    // The preset path each save dialog was offered.
    QStringList savePresets;

    bool askYesNo(QWidget*, const QString& question) override {
        asked << question;
        if (yesNo.empty()) return false;
        bool answer = yesNo.front();
        yesNo.pop_front();
        return answer;
    }
    std::optional<QString> askText(QWidget*, const QString& prompt) override {
        asked << prompt;
        return next(texts);
    }
    std::optional<QString> askSaveFile(QWidget*, const QString& preset) override {
        savePresets << preset;
        return next(files);
    }
    void tell(QWidget*, const QString& message) override { told << message; }

private:
    // Pops the front answer; an empty queue gives nullopt, so an unscripted prompt counts as
    // cancelled.
    static std::optional<QString> next(std::deque<std::optional<QString>>& answers) {
        if (answers.empty()) return std::nullopt;
        std::optional<QString> a = answers.front();
        answers.pop_front();
        return a;
    }
};

// The question open() puts, so it is the first entry of ScriptedDialogs::asked.
const QString kGridLinesQuestion = "Do you want the Map Editor to show grid lines?";

// Cells are stored row by row, kMapWidth per row, so (column 4, row 2) is index 2 * kMapWidth + 4;
// at() throws std::out_of_range for a cell outside the map. The string is taken by value and the
// changed copy returned, so calls can be nested.
std::string with_cell(std::string cells, int column, int row, char code) {
    cells.at(static_cast<size_t>(row * kMapWidth + column)) = code;
    return cells;
}

// The pixel centre of a cell in view coordinates; with 13 x 12 cells, cell (2, 1) gives (32, 18).
QPoint centre(MapView* view, QPoint cell) {
    QSize c = view->cellSize();
    return {cell.x() * c.width() + c.width() / 2, cell.y() * c.height() + c.height() / 2};
}

void send(MapView* view, QEvent::Type type, QPoint cell, Qt::MouseButton button, Qt::MouseButtons held,
          Qt::KeyboardModifiers modifiers = {}) {
    QPointF at = centre(view, cell);
    // sendEvent delivers synchronously, so the view has handled the event before the caller's next
    // line.
    QMouseEvent event(type, at, view->mapToGlobal(at), button, held, modifiers);
    QApplication::sendEvent(view, &event);
}

// Press on the first cell, one move to each further cell, release on the last.
void stroke(MapView* view, Qt::MouseButton button, const std::vector<QPoint>& cells,
            Qt::KeyboardModifiers modifiers = {}) {
    // The press and release carry the button while moves carry NoButton with the button held, the
    // way Qt reports a real drag.
    send(view, QEvent::MouseButtonPress, cells.front(), button, button, modifiers);
    for (size_t k = 1; k < cells.size(); ++k) send(view, QEvent::MouseMove, cells[k], Qt::NoButton, button, modifiers);
    send(view, QEvent::MouseButtonRelease, cells.back(), button, Qt::NoButton, modifiers);
}

void choose(MapEditorWindow* editor, char code) { editor->palette()->entry(code)->click(); }

// Runs mandibax-cli map-checksum on a file: whether it passes, and the checksum it computes.
std::pair<bool, QString> cli_checksum(const QString& file) {
    // A timeout gives a failed check with an empty checksum.
    QProcess cli;
    cli.start(MANDIBAX_CLI, {"map-checksum", file});
    if (!cli.waitForFinished(60000)) return {false, QString()};
    QString out = cli.readAllStandardOutput();
    // The checksum is everything after the first space of the first output line, so a first line
    // "sum 4711" gives "4711".
    QString sum = out.section('\n', 0, 0).section(' ', 1);
    // The file passes only if the program exits with 0 and its output contains "match: yes".
    return {cli.exitCode() == 0 && out.contains("match: yes"), sum};
}

// Answers the next modal dialog once it is up (the Qt dialogs of an editor
// the setup screen opened).
void answer_next_dialog(std::function<void(QWidget*)> answer) {
    // A modal dialog's exec blocks the call that opens it, so the answer is armed beforehand and a
    // timer polls every 5 ms for the active modal widget. The timer has no parent and deletes
    // itself after answering the first dialog it sees; if none appears it keeps polling.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        }
    });
    timer->start();
}

void answer_message_box(QMessageBox::StandardButton button, QString* question = nullptr) {
    answer_next_dialog([button, question](QWidget* w) {
        // Anything but a message box ends the run, and the box's text is stored through question
        // before the button is clicked.
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) qFatal("expected a message box, got %s", w->metaObject()->className());
        if (question) *question = box->text();
        box->button(button)->click();
    });
}

MapEditorWindow* find_editor() {
    // The first visible top-level editor; once the editor is closed this gives null, which
    // QTRY_VERIFY waits for.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<MapEditorWindow*>(w); e && e->isVisible()) return e;
    return nullptr;
}

// A game folder whose map "work.map" holds `cells`, and an editor open on it.
struct EditorOnMap {
    // Declared before f, so it is destroyed after the window and the editor that hold its address.
    ScriptedDialogs dialogs;
    DesktopFixture f;
    MapEditorWindow* editor = nullptr;

    explicit EditorOnMap(const std::string& cells = blank_map_cells(), const std::string& bytes = std::string()) {
        // Non-empty bytes are written exactly as given, so a file can hold codes map_file_bytes
        // would not produce for a loaded map; the file is written before start() so it is in the
        // folder when the program starts.
        f.writeFile("work.map", bytes.empty() ? map_file_bytes(cells) : bytes);
        f.start();
        editor = new MapEditorWindow(f.ctx(), f.window(), &dialogs);
        // open() puts the grid-lines question, which with no queued yes/no answer is refused.
        editor->open("work.map");
    }
    MapView* view() const { return editor->view(); }
    // Keys reach the window's shortcuts once it is the active window.
    void pressKey(int key, Qt::KeyboardModifiers modifiers) {
        // Without an active window the key click does not reach the editor's shortcuts, so a
        // window that never activates ends the run.
        editor->activateWindow();
        if (!QTest::qWaitForWindowActive(editor)) qFatal("the editor did not become active");
        QTest::keyClick(editor, Qt::Key(key), modifiers);
    }
    // An absolute path in the game folder, the form the save dialog returns.
    QString path(const QString& name) const { return QString::fromStdString(f.folder()) + "/" + name; }
};

}  // namespace

class MapEditorTest : public QObject {
    Q_OBJECT
private slots:
    void openingLoadsTheMapAndAsksAboutGridLines() {
        // (44, 31) is the bottom-right cell of the 45 x 32 map.
        std::string cells = with_cell(with_cell(blank_map_cells(), 4, 2, 'H'), 44, 31, 'O');
        EditorOnMap e(cells);
        QCOMPARE(e.dialogs.asked, QStringList{kGridLinesQuestion});
        QCOMPARE(e.editor->windowTitle(), QString("Mandibax Map Editor (work.map)"));
        QCOMPARE(e.editor->document().cells(), cells);
        QVERIFY(!e.editor->document().isModified());
        QCOMPARE(e.editor->currentCode(), '0');
        QCOMPARE(e.editor->palette()->selectedName(), QString("Blank"));
        QCOMPARE(e.editor->palette()->mapName(), QString("work.map"));
        // Grid lines were refused: blank floor is picture 87, a numbered start the unit-start picture.
        QCOMPARE(e.view()->pictureOf({0, 0}), 87);
        QCOMPARE(e.view()->pictureOf({4, 2}), 5);
        QCOMPARE(e.view()->pictureOf({44, 31}), 21);
    }

    void codesNoEntryPaintsLoadAsBlankAndAnUnreadableMapLoadsDefault() {
        // S and X have no palette entry and load as blank; R is unit 10's start and stays.
        std::string file = map_file_bytes(with_cell(with_cell(with_cell(blank_map_cells(), 1, 1, 'S'), 2, 1, 'X'),
                                                    3, 1, 'R'));
        // With bytes given, the cells argument is unused.
        EditorOnMap e(std::string(), file);
        QCOMPARE(e.editor->document().code({1, 1}), '0');
        QCOMPARE(e.editor->document().code({2, 1}), '0');
        QCOMPARE(e.editor->document().code({3, 1}), 'R');

        // Answers the second editor's grid-lines question Yes, which is why its floor shows
        // picture 88 rather than 87.
        e.dialogs.yesNo = {true};
        auto* other = new MapEditorWindow(e.f.ctx(), e.f.window(), &e.dialogs);
        other->open("missing.map");
        // A missing file loads the cells of default.dat but keeps the asked-for name.
        QCOMPARE(other->document().cells(), parse_map_text(e.f.readFile("default.dat")).cells);
        QCOMPARE(other->view()->pictureOf({5, 5}), 88);   // grid lines on
        QCOMPARE(other->editMapName(), std::string("missing.map"));
        other->close();
    }

    void leftStrokePaintsEveryCellPassedInOneUndoStep() {
        EditorOnMap e;
        choose(e.editor, 'H');
        // Two long moves: the cells between the pointer's stops were passed too.
        stroke(e.view(), Qt::LeftButton, {{2, 3}, {10, 3}, {10, 6}});
        std::string expected = blank_map_cells();
        for (int column = 2; column <= 10; ++column) expected = with_cell(expected, column, 3, 'H');
        for (int row = 3; row <= 6; ++row) expected = with_cell(expected, 10, row, 'H');
        QCOMPARE(e.editor->document().cells(), expected);
        QVERIFY(e.editor->document().isModified());
        QCOMPARE(e.view()->pictureOf({6, 3}), 5);

        // The whole stroke is one undo step, so one undo restores the blank map and the map is
        // unmodified again.
        QCOMPARE(e.editor->document().undoStack().count(), 1);
        e.pressKey(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(e.editor->document().cells(), blank_map_cells());
        QVERIFY(!e.editor->document().isModified());
        QCOMPARE(e.view()->pictureOf({6, 3}), 87);
        e.pressKey(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(e.editor->document().cells(), expected);
        QVERIFY(e.editor->document().isModified());
    }

    void aClickPaintsOneCellAndAStrokeOverNothingNewIsNoStep() {
        EditorOnMap e(with_cell(blank_map_cells(), 5, 5, 'F'));
        choose(e.editor, 'F');
        // Painting F over F changes no cell, so no undo step is pushed and the map stays
        // unmodified.
        stroke(e.view(), Qt::LeftButton, {{5, 5}});
        QVERIFY(!e.editor->document().isModified());
        QCOMPARE(e.editor->document().undoStack().count(), 0);
        stroke(e.view(), Qt::LeftButton, {{6, 5}});
        QCOMPARE(e.editor->document().cells(), with_cell(with_cell(blank_map_cells(), 5, 5, 'F'), 6, 5, 'F'));
        QCOMPARE(e.editor->document().undoStack().count(), 1);
    }

    void rightStrokeErasesAndTheClickThatEndsItPaintsNothing() {
        std::string cells = blank_map_cells();
        for (int column = 0; column < kMapWidth; ++column) cells = with_cell(cells, column, 8, 'V');
        EditorOnMap e(cells);
        choose(e.editor, 'F');
        // Row 8 loses columns 3 to 12 (ten cells); (12, 9) was already blank, and the release
        // there does not paint F.
        stroke(e.view(), Qt::RightButton, {{3, 8}, {12, 8}, {12, 9}});
        std::string expected = cells;
        for (int column = 3; column <= 12; ++column) expected = with_cell(expected, column, 8, '0');
        QCOMPARE(e.editor->document().cells(), expected);   // no "F" anywhere, the end cell included
        QVERIFY(e.editor->document().isModified());
        QCOMPARE(e.editor->document().undoStack().count(), 1);
        // The next left click paints again.
        stroke(e.view(), Qt::LeftButton, {{12, 9}});
        QCOMPARE(e.editor->document().code({12, 9}), 'F');
        // Two undos take back the paint and then the erase.
        e.editor->document().undoStack().undo();
        e.editor->document().undoStack().undo();
        QCOMPARE(e.editor->document().cells(), cells);
    }

    void pointerCaptionNamesTheCellAndItsCode() {
        EditorOnMap e(with_cell(blank_map_cells(), 3, 4, 'H'));
        // Edit size 1 gives cells of 13 x 12 pixels, the size the cases below assume.
        QCOMPARE(e.editor->editSize(), 1);
        send(e.view(), QEvent::MouseMove, {3, 4}, Qt::NoButton, Qt::NoButton);
        // The caption adds the pointer's column, row and the cell's code after G:.
        QCOMPARE(e.editor->windowTitle(), QString("Mandibax Map Editor (work.map) X: 3  Y: 4   G: H"));
        // Cells of 13 x 12 pixels: (x - 6.5) / 13 and (y - 6) / 12, halves to even.
        const struct {
            QPoint pixel, cell;
        } cases[] = {{{0, 0}, {0, 0}}, {{13, 11}, {0, 0}}, {{14, 12}, {1, 0}}, {{14, 13}, {1, 1}}, {{26, 18}, {2, 1}},
                     {{39, 30}, {2, 2}}, {{584, 383}, {44, 31}}};
        // (26, 18) gives (19.5 / 13, 12 / 12) = (1.5, 1), rounding to (2, 1); (14, 12) gives
        // (0.58, 0.5), rounding to (1, 0) since a half goes to even; (584, 383) gives (44.4,
        // 31.4), the last cell.
        for (const auto& c : cases) QCOMPARE(e.view()->cellAt(c.pixel), c.cell);
    }

    void unitNumberPanelPicksTheStartOfAUnit() {
        EditorOnMap e;
        e.editor->paletteButton()->click();
        QVERIFY(e.editor->palette()->isVisible());
        QToolButton* start = e.editor->palette()->entry('Z');
        // A right press on the Unit Start entry hides the palette, opens the unit number panel and
        // selects unit 1's start, I.
        QTest::mousePress(start, Qt::RightButton);
        QVERIFY(!e.editor->palette()->isVisible());
        UnitNumberPanel* panel = e.editor->unitPanel();
        QVERIFY(panel->isVisible());
        QCOMPARE(e.editor->currentCode(), 'I');
        QCOMPARE(e.editor->palette()->selectedName(), QString("Unit Start"));
        const char codes[] = {'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q', 'R'};
        // Scroll value n selects codes[n - 1]: 1 gives I, 10 gives R, walked from 10 down to 1.
        for (int unit = 10; unit >= 1; --unit) {
            panel->scrollBar()->setValue(unit);
            QCOMPARE(e.editor->currentCode(), codes[unit - 1]);
        }
        // Value 7 selects O, which Continue keeps and the next click paints.
        panel->scrollBar()->setValue(7);
        QTest::mouseClick(panel->continueButton(), Qt::LeftButton);
        QVERIFY(!panel->isVisible());
        QCOMPARE(e.editor->currentCode(), 'O');
        stroke(e.view(), Qt::LeftButton, {{20, 10}});
        QCOMPARE(e.editor->document().code({20, 10}), 'O');
        // A left click on the entry selects the plain start, or unit 1's while the panel is open.
        start->click();
        QCOMPARE(e.editor->currentCode(), 'Z');
        QTest::mousePress(start, Qt::RightButton);
        panel->scrollBar()->setValue(4);
        start->click();
        QCOMPARE(e.editor->currentCode(), 'I');
    }

    void mirrorModesPaintTheMirrorImagesExceptNumberedStarts() {
        // Mode 0 paints one cell, 1 adds the left-right image and 2 adds the up-down images too;
        // for (2, 3) the images are column 44 - 2 = 42 and row 31 - 3 = 28.
        const struct {
            int mode;
            char code;
            std::vector<QPoint> cells;
        } cases[] = {
            {0, 'H', {{2, 3}}},
            {1, 'H', {{2, 3}, {42, 3}}},
            {2, '9', {{2, 3}, {42, 3}, {2, 28}, {42, 28}}},
            {2, 'Z', {{2, 3}, {42, 3}, {2, 28}, {42, 28}}},
            {2, 'K', {{2, 3}}},
        };
        for (const auto& c : cases) {
            EditorOnMap e;
            e.editor->mirrorChoice()->setCurrentIndex(c.mode);
            // K, unit 3's numbered start, has no palette entry of its own: it is reached through
            // the Unit Start entry's panel, and it is painted once even in mode 2 while the plain
            // start Z is mirrored.
            choose(e.editor, c.code == 'K' ? 'Z' : c.code);
            if (c.code == 'K') {
                QTest::mousePress(e.editor->palette()->entry('Z'), Qt::RightButton);
                e.editor->unitPanel()->scrollBar()->setValue(3);
            }
            stroke(e.view(), Qt::LeftButton, {{2, 3}});
            std::string expected = blank_map_cells();
            for (QPoint p : c.cells) expected = with_cell(expected, p.x(), p.y(), c.code);
            QCOMPARE(e.editor->document().cells(), expected);
        }
        // A cell on the middle column is its own left-right image.
        EditorOnMap e;
        e.editor->mirrorChoice()->setCurrentIndex(2);
        choose(e.editor, 'F');
        stroke(e.view(), Qt::LeftButton, {{22, 0}});
        // Column 22 is 44 - 22, so the only image is the up-down one at row 31 - 0 = 31.
        QCOMPARE(e.editor->document().cells(), with_cell(with_cell(blank_map_cells(), 22, 0, 'F'), 22, 31, 'F'));
    }

    void shiftDragFillsARectangleInOneStep() {
        EditorOnMap e;
        choose(e.editor, '9');
        // The rectangle runs from the press at (30, 12) to the release at (26, 9), so the move to
        // (40, 40), off the map, does not widen it: columns 26 to 30 by rows 9 to 12, twenty
        // cells.
        stroke(e.view(), Qt::LeftButton, {{30, 12}, {40, 40}, {26, 9}}, Qt::ShiftModifier);
        std::string expected = blank_map_cells();
        for (int row = 9; row <= 12; ++row)
            for (int column = 26; column <= 30; ++column) expected = with_cell(expected, column, row, '9');
        QCOMPARE(e.editor->document().cells(), expected);
        QCOMPARE(e.editor->document().undoStack().count(), 1);
        // The right button empties a rectangle; one dragged past the edge stops at it.
        stroke(e.view(), Qt::RightButton, {{28, 10}, {60, 10}}, Qt::ShiftModifier);
        for (int column = 28; column <= 30; ++column) expected = with_cell(expected, column, 10, '0');
        QCOMPARE(e.editor->document().cells(), expected);
        e.editor->document().undoStack().undo();
        e.editor->document().undoStack().undo();
        QCOMPARE(e.editor->document().cells(), blank_map_cells());
    }

    void savedMapDropsUnpaintedCodesAndPassesTheChecksum() {
        // S has no palette entry and is dropped on save, while Q, a unit start, is kept.
        std::string cells = with_cell(with_cell(with_cell(blank_map_cells(), 1, 1, 'S'), 7, 7, 'S'), 9, 9, 'Q');
        EditorOnMap e(cells);
        // The dialog is offered the map's own path and answered with it.
        e.dialogs.files = {e.path("work.map")};
        QVERIFY(e.editor->saveChanges());
        QCOMPARE(e.dialogs.savePresets, QStringList{e.path("work.map")});
        std::string expected = with_cell(blank_map_cells(), 9, 9, 'Q');
        QCOMPARE(e.f.readFile("work.map"), map_file_bytes(expected));
        auto [passes, sum] = cli_checksum(e.path("work.map"));
        QVERIFY(passes);
        // The file the editor wrote matches both the command-line program's check and the
        // in-process checksum of the expected cells.
        QCOMPARE(sum.toInt(), map_checksum(expected));
    }

    void tenAndElevenBarriersCarryDifferentChecksums() {
        EditorOnMap e;
        choose(e.editor, 'H');
        // Ten barriers in row 5 are saved to ten.map, then an eleventh at (10, 6) to eleven.map.
        stroke(e.view(), Qt::LeftButton, {{10, 5}, {19, 5}});
        e.dialogs.files = {e.path("ten.map"), e.path("eleven.map")};
        QVERIFY(e.editor->saveChanges());
        stroke(e.view(), Qt::LeftButton, {{10, 6}});
        QVERIFY(e.editor->saveChanges());
        QCOMPARE(std::count(e.editor->document().cells().begin(), e.editor->document().cells().end(), 'H'), 11);
        auto [tenPasses, tenSum] = cli_checksum(e.path("ten.map"));
        auto [elevenPasses, elevenSum] = cli_checksum(e.path("eleven.map"));
        QVERIFY(tenPasses);
        QVERIFY(elevenPasses);
        QVERIFY(tenSum != elevenSum);
        // A save under another name still leaves the map unmodified.
        QVERIFY(!e.editor->document().isModified());
        // The name chosen in the dialog does not become the map's name.
        QCOMPARE(e.editor->editMapName(), std::string("work.map"));
    }

    void cancelledSaveWritesNothingAndKeepsTheMapModified() {
        EditorOnMap e;
        std::string before = e.f.readFile("work.map");
        choose(e.editor, 'H');
        stroke(e.view(), Qt::LeftButton, {{10, 5}});
        // A cancelled dialog and an empty file name both leave the save undone.
        e.dialogs.files = {std::nullopt, QString()};
        QVERIFY(!e.editor->saveChanges());
        QVERIFY(!e.editor->saveChanges());
        QCOMPARE(e.f.readFile("work.map"), before);
        QVERIFY(e.editor->document().isModified());
    }

    void failedSaveInAReadOnlyFolderKeepsTheOldFileAndTheMapModified() {
        EditorOnMap e;
        QDir(QString::fromStdString(e.f.folder())).mkdir("locked");
        QString file = e.path("locked/kept.map");
        std::string old = map_file_bytes(with_cell(blank_map_cells(), 1, 1, 'F'));
        e.f.writeFile("locked/kept.map", old);
        choose(e.editor, 'H');
        stroke(e.view(), Qt::LeftButton, {{10, 5}});
        // Root writes anywhere: the save runs with the file-system rights of "nobody".
        ::chmod(e.f.folder().c_str(), 0755);
        ::chmod((e.f.folder() + "/locked").c_str(), 0555);
        bool root = ::geteuid() == 0;
        if (root) {
            ::setfsgid(65534);
            ::setfsuid(65534);
        }
        e.dialogs.files = {file};
        bool saved = e.editor->saveChanges();
        if (root) {
            ::setfsuid(0);
            ::setfsgid(0);
        }
        ::chmod((e.f.folder() + "/locked").c_str(), 0755);
        QVERIFY(!saved);
        QCOMPARE(e.f.readFile("locked/kept.map"), old);
        QVERIFY(e.editor->document().isModified());
        // The failure is told once, naming the file.
        QCOMPARE(e.dialogs.told.size(), 1);
        QVERIFY2(e.dialogs.told[0].contains("kept.map"), qPrintable(e.dialogs.told[0]));
        // No file besides kept.map is left in the locked folder.
        QCOMPARE(QDir(QString::fromStdString(e.f.folder()) + "/locked").entryList(QDir::Files), QStringList{"kept.map"});
    }

    void newMapNamesGetTheExtensionAndStartFromTheDefaultMap() {
        const struct {
            std::optional<QString> typed;
            // Typed names are trimmed and get .map unless they already end in it in any case; an
            // empty or cancelled name keeps work.map and creates nothing.
            const char* name;
        } cases[] = {{QString("arena"), "arena.map"},
                     {QString("Arena.MAP"), "Arena.MAP"},
                     {QString("  two words  "), "two words.map"},
                     {QString(""), "work.map"},
                     {std::nullopt, "work.map"}};
        for (const auto& c : cases) {
            EditorOnMap e(with_cell(blank_map_cells(), 1, 1, 'H'));
            e.dialogs.texts = {c.typed};
            e.editor->createNewMap();
            // asked[0] is open()'s grid-lines question and asked[1] the name prompt; a created map
            // adds its own grid-lines question as asked[2].
            QCOMPARE(e.dialogs.asked.at(1), QString("Enter New Map File Name: (.MAP file extension.)"));
            QCOMPARE(e.editor->editMapName(), std::string(c.name));
            bool created = std::string(c.name) != "work.map";
            QCOMPARE(e.dialogs.asked.size(), created ? 3 : 2);   // the new map's grid-lines question
            if (created) {
                QCOMPARE(e.editor->document().cells(), parse_map_text(e.f.readFile("default.dat")).cells);
                QCOMPARE(e.editor->palette()->mapName(), QString(c.name));
                // A new map is not written to disk until it is saved.
                QVERIFY(!QFile::exists(e.path(c.name)));
            }
            QVERIFY(!e.editor->document().isModified());
        }
    }

    void newMapOffersToSaveUnsavedPaintingFirst() {
        EditorOnMap e;
        choose(e.editor, 'H');
        stroke(e.view(), Qt::LeftButton, {{10, 5}});
        e.dialogs.texts = {QString("next")};
        // The name prompt comes before the save question, so the queued yes/no answers go to the
        // save question and then to the new map's grid-lines question.
        e.dialogs.yesNo = {true, false};   // save first: yes; grid lines: no
        e.dialogs.files = {e.path("work.map")};
        e.editor->createNewMap();
        QCOMPARE(e.dialogs.asked.at(2), QString("Do you want to save your changes to work.map first?"));
        QCOMPARE(e.f.readFile("work.map"), map_file_bytes(with_cell(blank_map_cells(), 10, 5, 'H')));
        QCOMPARE(e.editor->editMapName(), std::string("next.map"));
    }

    void clearMapLoadsTheDefaultMapAsOneUndoStep() {
        EditorOnMap e(with_cell(blank_map_cells(), 1, 1, 'H'));
        e.editor->palette()->button("Clear &map")->click();
        // Clear map puts one question, which with no queued answer is answered No, and the default
        // map is loaded all the same.
        QCOMPARE(e.dialogs.asked.size(), 2);
        QCOMPARE(e.editor->document().cells(), parse_map_text(e.f.readFile("default.dat")).cells);
        QCOMPARE(e.editor->editMapName(), std::string("work.map"));
        // One undo restores the loaded cells and the map counts as unmodified, so clearing is one
        // undo step.
        e.pressKey(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(e.editor->document().cells(), with_cell(blank_map_cells(), 1, 1, 'H'));
        QVERIFY(!e.editor->document().isModified());
    }

    void closingAsksToSaveAndStaysOpenWhenTheSaveDoesNotHappen() {
        EditorOnMap e;
        std::string before = e.f.readFile("work.map");
        choose(e.editor, 'F');
        stroke(e.view(), Qt::LeftButton, {{10, 5}});
        // The QPointer turns null once the closed editor is deleted, which QTRY_VERIFY waits for.
        QPointer<MapEditorWindow> editor = e.editor;
        // Yes to saving, but no file answer is queued, so the save dialog is cancelled and the
        // editor stays open.
        e.dialogs.yesNo = {true};   // save: yes, then the dialog is cancelled
        e.editor->palette()->button("&Close map editor")->click();
        QCOMPARE(e.dialogs.asked.last(), QString("Do you want to save your changes before exiting?"));
        QVERIFY(editor && editor->isVisible());
        // No to saving: the editor closes and the file on disk is unchanged.
        e.dialogs.yesNo = {false};
        editor->close();
        QTRY_VERIFY(!editor);
        QCOMPARE(e.f.readFile("work.map"), before);
    }

    void statusLineTellsWhatABattleMeets() {
        std::string cells = blank_map_cells();
        // Barriers along rows 0 and 31 and V cells down columns 0 and 44 close the border.
        for (int column = 0; column < kMapWidth; ++column) {
            cells = with_cell(cells, column, 0, 'H');
            cells = with_cell(cells, column, 31, 'H');
        }
        for (int row = 0; row < kMapHeight; ++row) {
            cells = with_cell(cells, 0, row, 'V');
            cells = with_cell(cells, 44, row, 'V');
        }
        // I, J and L are the starts of units 1, 2 and 4, with one plain start Z, one flag F and
        // one mine 9.
        cells = with_cell(with_cell(with_cell(cells, 5, 5, 'I'), 6, 5, 'J'), 8, 5, 'L');
        cells = with_cell(with_cell(with_cell(cells, 5, 9, 'Z'), 5, 10, 'F'), 5, 11, '9');
        EditorOnMap e(cells);
        QCOMPARE(e.editor->statusText(), QString("Numbered starts: 3 (Zibbit 1-2, 4) &nbsp; Plain starts: 1 &nbsp; "
                                                 "Flags: 1 &nbsp; Mines: 1 &nbsp; Border: closed"));
        // Six Zibbits in the battle list, four of them with a start cell.
        for (const char* p : {"guard.ai", "hunter.ai", "queen.ai", "raider.ai", "sniper.ai", "turret.ai"})
            e.f.window().setupScreen()->addUnit(p, true);
        choose(e.editor, '0');
        // Blanking (0, 3) and (0, 4) in the left border opens it at two cells.
        stroke(e.view(), Qt::LeftButton, {{0, 3}, {0, 4}});
        QVERIFY(e.editor->statusText().contains("Border: open at 2 cells (a battle closes it with barriers)"));
        choose(e.editor, '9');
        // A mine at (0, 3) still counts as an open border cell, and the status says a battle
        // leaves it open.
        stroke(e.view(), Qt::LeftButton, {{0, 3}});
        QVERIFY(e.editor->statusText().contains(
            "Border: open at 2 cells (a battle closes it with barriers, but 1 flag or mine cell stays open)"));
        // The three numbered starts and the one plain start make 4 start cells for the six units
        // added.
        QVERIFY(e.editor->statusText().contains("Start cells for 4 of the 6 Zibbits in the battle list: the others "
                                                "start at their built-in places."));
    }

    void editSizeComesFromSettingsOrTheMainWindow() {
        // Position 20 selects 640x480, 21 800x600, 13 1024x768; a later one of 20, 21, 13 wins.
        const struct {
            std::vector<int> positions;
            bool settingsFile;
            int mainWindowOption;
            int editSize;
            QSize cell;
        } cases[] = {
            {{20}, true, 3, 1, {13, 12}},
            {{21}, true, 1, 2, {17, 15}},
            {{13, 20}, true, 1, 3, {22, 21}},
            {{}, true, 2, 2, {17, 15}},
            {{}, false, 3, 3, {22, 21}},
        };
        for (const auto& c : cases) {
            ScriptedDialogs dialogs;
            DesktopFixture f;
            f.start();
            // The main window's size option counts only when settings.dat selects no size, as in
            // the last two cases.
            f.window().applyWindowSize(c.mainWindowOption);
            // Whatever settings.dat is in the folder is removed, so the last case has none at all.
            QFile::remove(QString::fromStdString(f.folder() + "/settings.dat"));
            std::string digits(24, '0');
            // Positions are 1-based: {13, 20} sets digits 12 and 19, and 13 wins, giving edit size
            // 3.
            for (int p : c.positions) digits[p - 1] = '1';
            if (c.settingsFile) f.writeFile("settings.dat", digits + "\r\nsummary.txt\r\ncontest.txt\r\n");
            auto* editor = new MapEditorWindow(f.ctx(), f.window(), &dialogs);
            editor->open("open.map");
            QCOMPARE(editor->editSize(), c.editSize);
            QCOMPARE(editor->view()->cellSize(), c.cell);
            // The view holds 45 x 32 cells: edit size 2 gives 45 * 17 by 32 * 15, 765 x 480
            // pixels.
            QCOMPARE(editor->view()->size(), QSize(45 * c.cell.width(), 32 * c.cell.height()));
            QVERIFY(editor->width() >= f.window().width());
            editor->close();
        }
    }

    void mapPaintedInTheEditorIsFoughtOnFromTheSetupScreen() {
        DesktopFixture f;
        f.start();
        f.window().openSetupScreen();
        SetupScreen* setup = f.window().setupScreen();
        QString gridQuestion;
        // Armed before the click, because the editor asks about grid lines while opening; the
        // answer is No.
        answer_message_box(QMessageBox::No, &gridQuestion);
        QTest::mouseClick(setup->button("&Map editor"), Qt::LeftButton);
        MapEditorWindow* editor = find_editor();
        QVERIFY(editor);
        QCOMPARE(gridQuestion, kGridLinesQuestion);
        // The editor opens on the map file the settings name.
        QCOMPARE(editor->editMapName(), f.ctx().settings.mapFile);

        // A new map named without its extension.
        answer_next_dialog([](QWidget* w) {
            auto* input = qobject_cast<QInputDialog*>(w);
            if (!input) qFatal("expected an input box");
            input->setTextValue("arena");
            input->accept();
        });
        answer_message_box(QMessageBox::No);   // the grid-lines question comes after the name
        // The open map is unmodified, so no save question comes before the name prompt.
        editor->createNewMap();
        QCOMPARE(editor->editMapName(), std::string("arena.map"));
        // A start for each unit along row 15, a barrier wall and two flags.
        choose(editor, 'Z');
        // Unit n's start goes to column 4n of row 15, columns 4 to 40.
        for (int unit = 1; unit <= 10; ++unit) {
            QTest::mousePress(editor->palette()->entry('Z'), Qt::RightButton);
            editor->unitPanel()->scrollBar()->setValue(unit);
            QTest::mouseClick(editor->unitPanel()->continueButton(), Qt::LeftButton);
            stroke(editor->view(), Qt::LeftButton, {{4 * unit, 15}});
        }
        choose(editor, 'H');
        // A barrier wall along row 20 from column 5 to 39, with flags below it at (10, 25) and
        // (34, 25).
        stroke(editor->view(), Qt::LeftButton, {{5, 20}, {39, 20}});
        choose(editor, 'F');
        stroke(editor->view(), Qt::LeftButton, {{10, 25}});
        stroke(editor->view(), Qt::LeftButton, {{34, 25}});

        QString preset;
        answer_next_dialog([&preset](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            if (!dialog) qFatal("expected the save dialog");
            // The file the dialog presets is read before it is accepted unchanged.
            preset = dialog->selectedFiles().value(0);
            static_cast<QDialog*>(dialog)->accept();
        });
        QVERIFY(editor->saveChanges());
        QCOMPARE(preset, QString::fromStdString(f.folder()) + "/arena.map");
        // After the save the setup screen's map list offers arena.map.
        QVERIFY(!setup->mapList()->findItems("arena.map", Qt::MatchExactly).isEmpty());
        QVERIFY(cli_checksum(preset).first);
        // The map was just saved, so closing puts no question.
        editor->palette()->button("&Close map editor")->click();
        QTRY_VERIFY(!find_editor());

        // Ten Zibbits that never move, on the new map, for a few clicks.
        QListWidget* maps = setup->mapList();
        QListWidgetItem* arena = maps->findItems("arena.map", Qt::MatchExactly).value(0);
        // A click on the list entry makes arena.map the settings' map.
        QTest::mouseClick(maps->viewport(), Qt::LeftButton, {}, maps->visualItemRect(arena).center());
        QCOMPARE(f.ctx().settings.mapFile, std::string("arena.map"));
        for (int k = 0; k < 10; ++k) f.doubleClickProgram("turret.ai");
        // Five clicks and text mode keep the battle short.
        setup->field(SetupField::ClickLimit)->setText("5");
        setup->optionButton("Text Mode")->click();
        QTest::mouseClick(setup->startButton(), Qt::LeftButton);
        QVERIFY(f.window().frontEnd().messages.empty());
        QVERIFY(f.ctx().state.summary.find("Battle Results:") != std::string::npos);
        for (int unit = 1; unit <= 10; ++unit) {
            const Unit& u = f.ctx().units[unit];
            // Pixel positions divided by the cell size give each unit's cell, which is still its
            // numbered start: column 4 * unit, row 15.
            QCOMPARE(u.x / f.ctx().state.cellWidth, 4 * unit);
            QCOMPARE(u.y / f.ctx().state.cellHeight, 15);
        }
    }
};

QTEST_MAIN(MapEditorTest)
#include "map_editor_test.moc"
