// The replay viewer on recordings written by the game's recorder from units
// placed by hand: its windows, messages, speed, the battle number and click
// caption, the ring, flags, mines and trails on the arena, and the timeline.
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <fstream>
#include <memory>

#include "desktop_fixture.h"
#include "display/gui/sprite_store.h"
#include "maps/map_file.h"
#include "replay/gui/replay_arena_window.h"
#include "replay/gui/replay_control_window.h"
#include "replay/recording_writer.h"
#include "shell/replay_opening.h"
#include "shell/setup_screen.h"

using namespace mandibax;
using mandibax::testing::DesktopFixture;

namespace {

// Units placed by hand, one snapshot per click(), on a blank arena of 13 x 12
// pixel cells; slots not placed are dead.
struct HandRecording {
    // The recording owns its context through a pointer; place() and click() both work on this one
    // object, so a field changed between clicks, such as a unit's dead flag or the battle number,
    // carries into every later snapshot until it is changed again.
    std::unique_ptr<BattleContext> ctx = std::make_unique<BattleContext>();
    // The recording built so far. It stays empty until the first click(), which is the only call
    // that writes the header.
    std::string text;

    // The map name is read when the header is written at the first click. Cells of 13 x 12 pixels
    // match the factors place() multiplies by. Every slot from 1 to kMaxUnits starts dead, so a
    // recording shows only the units placed by hand.
    explicit HandRecording(const std::string& map = "blank.map") {
        ctx->settings.mapFile = map;
        ctx->state.cellWidth = 13;
        ctx->state.cellHeight = 12;
        ctx->state.battleNumber = 1;
        for (int s = 1; s <= kMaxUnits; ++s) ctx->units[s].dead = 1;
    }
    // Turns a cell into pixels at its top-left corner: column 4, row 8 gives x 52, y 96. Placing a
    // slot again moves it and makes it alive. The unit is returned so that a caller can set more
    // fields, as ringsFlagsMinesAndTrails does with layingMines.
    Unit& place(int slot, int column, int row, int16_t heading = kNorth) {
        Unit& u = ctx->units[slot];
        u.dead = 0;
        u.programPath = "unit" + std::to_string(slot) + ".ai";
        u.name = std::to_string(slot) + "  Unit" + std::to_string(slot);
        u.x = static_cast<int16_t>(column * 13);
        u.y = static_cast<int16_t>(row * 12);
        u.heading = heading;
        return u;
    }
    // The header is taken from the context as it stands at the first click, so later changes reach
    // only the snapshots. Each snapshot is followed by CRLF.
    void click() {
        if (text.empty()) text = recording_header(*ctx);
        text += recording_snapshot(*ctx) + "\r\n";
    }
};

// A started fixture with blank.map in its folder and the replay viewer already shown. `w` points
// into the fixture's window and is valid only while `f` lives.
struct Viewer {
    DesktopFixture f;
    ReplayControlWindow* w = nullptr;

    // blank.map is written before the viewer opens, so a recording that names it finds its map.
    // The window size is set before show_replay_viewer is called.
    Viewer() {
        f.start();
        f.ctx().settings.windowSize = 1;
        f.writeFile("blank.map", map_file_bytes(blank_map_cells()));
        w = &show_replay_viewer(f.window());
        // The picture at the sprites' own size, so cells compare with sprites.
        ReplayArenaView* view = w->arena()->view();
        // Fixing the view at its size hint keeps the picture from being stretched by the window
        // layout, so cell() cuts out rectangles of exactly a sprite's size.
        view->setFixedSize(view->sizeHint());
    }
    // The list is refreshed first, so a file written after the viewer opened is offered. A name
    // not in the list ends the run with qFatal instead of letting Start fail with a message.
    void select(const QString& name) {
        w->refreshList();
        auto found = w->fileList()->findItems(name, Qt::MatchExactly);
        if (found.isEmpty()) qFatal("no %s in the list", qPrintable(name));
        w->fileList()->setCurrentItem(found.front());
    }
    // Writes the file, selects it, then presses Start, in that order. Start with nothing selected
    // only asks for a file, as startWithoutASelectionAsksForOneAndStopFreesStart shows.
    void play(const std::string& name, const std::string& text) {
        f.writeFile(name, text);
        select(QString::fromStdString(name));
        QTest::mouseClick(w->button("&Start"), Qt::LeftButton);
    }
    // Start is disabled while a recording plays and enabled again when it ends or is stopped, so
    // the button's state tells whether a run is over.
    bool finished() const { return w->button("&Start")->isEnabled(); }
    const std::vector<std::string>& messages() { return f.window().frontEnd().messages; }
    // Copies one cell's rectangle out of the arena picture, so the result can be compared pixel by
    // pixel with a sprite of the same size.
    QImage cell(int column, int row) const {
        const ReplayPicture& p = w->arena()->view()->picture();
        return p.image().copy(p.cellRect(column, row));
    }
};

// The colour a row is painted with, beside its text.
QColor painted(QRadioButton* row) {
    // Samples the pixel two in from the right edge at half the row's height, where the row's
    // colour shows beside its text.
    QImage image = row->grab().toImage();
    return QColor(image.pixel(image.width() - 2, image.height() / 2));
}

// Pixel (1, 1) of the first unit sprite is taken as the transparent colour. shows_sprite skips it,
// and ringsFlagsMinesAndTrails checks that a mine cell has none of it left.
QRgb colour_key() { return resource_picture(resource_number(kFirstUnitSprite, 1)).pixel(1, 1); }

// True when every pixel the sprite draws (all but its colour key) is in the cell.
bool shows_sprite(const QImage& cell, int role) {
    // A cell of another size fails at once. Only the sprite's non-key pixels are compared, so
    // whatever lies under its transparent parts does not matter.
    QImage sprite = resource_picture(resource_number(role, 1));
    if (sprite.size() != cell.size()) return false;
    for (int y = 0; y < sprite.height(); ++y)
        for (int x = 0; x < sprite.width(); ++x)
            if (sprite.pixel(x, y) != colour_key() && cell.pixel(x, y) != sprite.pixel(x, y)) return false;
    return true;
}

// Masking with 0xFFFFFF ignores alpha, so only red, green and blue have to be zero.
bool all_black(const QImage& cell) {
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            if ((cell.pixel(x, y) & 0xFFFFFF) != 0) return false;
    return true;
}

// Both sides are forced to full alpha before they are compared, so a pixel counts on red, green
// and blue alone.
int pixels_of(const QImage& cell, QRgb colour) {
    int n = 0;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x) n += (cell.pixel(x, y) | 0xFF000000u) == (colour | 0xFF000000u);
    return n;
}

}  // namespace

class ReplayViewerTest : public QObject {
    Q_OBJECT
private slots:
    // The files are written before start(), so the first opening already lists them. Only .rec
    // names are offered, in any letter case, and they are sorted without regard to case: "A.REC"
    // comes before "b.rec", and notes.txt is left out.
    void opensFromTheSetupScreenWithTheFoldersRecordings() {
        DesktopFixture f;
        f.writeFile("b.rec", "");
        f.writeFile("A.REC", "");
        f.writeFile("notes.txt", "");
        f.start();
        f.window().openSetupScreen();
        QPushButton* open = f.window().setupScreen()->button("&View recorded battles");
        QVERIFY(open && open->isEnabled());
        QTest::mouseClick(open, Qt::LeftButton);
        auto* w = f.window().findChild<ReplayControlWindow*>();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QString("Battle Replay"));
        QCOMPARE(w->size(), QSize(361, 292));
        QVERIFY(w->windowFlags() & Qt::Tool);
        QVERIFY(!(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QStringList names;
        for (int k = 0; k < w->fileList()->count(); ++k) names << w->fileList()->item(k)->text();
        QCOMPARE(names, QStringList({"A.REC", "b.rec"}));
        QCOMPARE(w->battleNumberLabel()->text(), QString("0"));
        QCOMPARE(w->headerLabel()->text(), QString("Mk Name      Am Dm  Fuel  OH  Burn  Score "));
        QCOMPARE(w->headerLabel()->font().family(), QString("Liberation Mono"));
        QVERIFY(w->row(1)->isChecked());
        // Rows alternate by slot: odd slots are white and even slots pale green (192, 255, 192),
        // as painted() samples them.
        for (int slot = 1; slot <= kMaxUnits; ++slot) {
            QCOMPARE(w->row(slot)->font().pointSizeF(), 8.25);
            QColor colour = slot % 2 ? QColor(255, 255, 255) : QColor(192, 255, 192);
            QCOMPARE(painted(w->row(slot)), colour);
        }
        for (const char* caption : {"&Start", "S&top", "-", "+", "Close"}) QVERIFY(w->button(caption));
        // Opened again, the list shows what came since.
        f.writeFile("c.rec", "");
        // Pressing the button again refreshes the list of the window already open: c.rec makes
        // three entries, and there is still only one ReplayControlWindow.
        QTest::mouseClick(open, Qt::LeftButton);
        QCOMPARE(w->fileList()->count(), 3);
        QCOMPARE(f.window().findChildren<ReplayControlWindow*>().size(), qsizetype(1));
        QTest::mouseClick(w->button("Close"), Qt::LeftButton);
        QVERIFY(!w->isVisible());
    }

    // Start with nothing selected shows one message, yet still disables Start and shows the arena;
    // only Stop enables Start again.
    void startWithoutASelectionAsksForOneAndStopFreesStart() {
        Viewer v;
        QTest::mouseClick(v.w->button("&Start"), Qt::LeftButton);
        QCOMPARE(v.messages(), std::vector<std::string>{"Please select recording file."});
        QVERIFY(!v.w->button("&Start")->isEnabled());
        QVERIFY(v.w->arena()->isVisible());
        QTest::mouseClick(v.w->button("S&top"), Qt::LeftButton);
        QVERIFY(v.w->button("&Start")->isEnabled());
    }

    void unreadableRecordingsAndMissingMapsWarn() {
        const std::string warning = "Warning: The map that this movie uses is missing.";
        // A recording whose header names a map that is not in the folder. Two identical clicks are
        // enough to check that it still plays to the end.
        HandRecording noMap("nowhere.map");
        noMap.place(2, 5, 5);   // row 1 is ringed
        noMap.click();
        noMap.click();
        const struct {
            const char* file;
            std::string text;
            bool plays;
        } cases[] = {
            {"nomap.rec", noMap.text, true},
            // Ten empty program paths, then no empty line before the click.
            {"garbage.rec", "blank.map\r\n 0 \r\n 0 \r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nnonsense\r\n", false},
            {"short.rec", "blank.map\r\n", false},
        };
        // Each case gets a fresh viewer, so the message list starts empty. The missing-map warning
        // is expected for all three files, but only nomap.rec loads and plays.
        for (const auto& c : cases) {
            Viewer v;
            v.play(c.file, c.text);
            QCOMPARE(v.messages(), std::vector<std::string>{warning});
            // loaded() tells a recording the viewer could read from one it gave up on. Both kinds
            // end with Start enabled again, which QTRY_VERIFY waits for.
            QCOMPARE(v.w->playback().loaded(), c.plays);
            QTRY_VERIFY(v.finished());
            if (!c.plays) continue;
            QCOMPARE(v.w->playback().scene().clicksDone, 2);
            QVERIFY(shows_sprite(v.cell(5, 5), kReplayUnitPicture[kNorth]));
            // No map: nothing but the unit, the corner tile and the flags of the empty slots.
            int drawn = 0;
            for (int r = 0; r < kMapHeight; ++r)
                for (int k = 0; k < kMapWidth; ++k) drawn += !all_black(v.cell(k, r));
            QCOMPARE(drawn, 2);
        }
    }

    void slowerAndFaster() {
        Viewer v;
        QPushButton* slower = v.w->button("-");
        QPushButton* faster = v.w->button("+");
        const struct {
            QPushButton* press;
            int delay;
        } steps[] = {{faster, 2}, {slower, 1002}, {slower, 2002}, {faster, 1002}, {faster, 2}, {faster, 2}};
        // The delay starts at 2. Each press of - adds 1000 and each press of + takes 1000 off, but
        // never below 2: the first + keeps 2, and the last two + go 1002 to 2 and then stay at 2.
        QCOMPARE(v.w->playback().replayDelay(), 2);
        for (const auto& s : steps) {
            QTest::mouseClick(s.press, Qt::LeftButton);
            QCOMPARE(v.w->playback().replayDelay(), s.delay);
        }
        // replay_pause_milliseconds turns delay 2 into 1 millisecond and gives a longer pause for
        // a longer delay.
        QCOMPARE(replay_pause_milliseconds(2), 1);
        QVERIFY(replay_pause_milliseconds(2002) > replay_pause_milliseconds(1002));
    }

    // Battle 1 has two clicks, the second with slot 2 dead. The battle number becomes 2 before the
    // three clicks of battle 2, so the caption is expected to count again from Click:1.
    void aTwoBattleRecordingShowsEachBattleNumberAndRestartsTheClickCount() {
        HandRecording rec;
        rec.place(1, 10, 10);
        rec.place(2, 20, 10);
        rec.click();
        rec.place(1, 11, 10);
        rec.ctx->units[2].dead = 1;
        rec.click();
        rec.ctx->state.battleNumber = 2;
        rec.place(1, 30, 20);
        rec.place(2, 31, 20);
        for (int k = 0; k < 3; ++k) rec.click();

        Viewer v;
        QStringList seen;
        // Fires on every scene change, but an entry is taken only when slotsDone is 0 and a click
        // is done, once per finished click, pairing the battle label with the title at that
        // moment.
        QObject::connect(&v.w->playback(), &ReplayPlayback::sceneChanged, v.w, [&] {
            const ReplayScene& s = v.w->playback().scene();
            if (s.slotsDone == 0 && s.clicksDone > 0)
                seen << v.w->battleNumberLabel()->text() + " " + v.w->windowTitle();
        });
        QCOMPARE(v.w->windowTitle(), QString("Battle Replay"));
        v.play("two.rec", rec.text);
        QTRY_VERIFY(v.finished());
        QCOMPARE(seen, QStringList({"1 Battle Replay   Click:1", "1 Battle Replay   Click:2",
                                    "2 Battle Replay   Click:1", "2 Battle Replay   Click:2",
                                    "2 Battle Replay   Click:3"}));
        // The second battle's arena is fresh: the first one's units and flag are gone,
        // and slot 2, dead in battle 1, is back in colour.
        QVERIFY(all_black(v.cell(11, 10)));
        // Slot 2's cell from battle 1 is black too, although slot 2 is alive again, now on (31,
        // 20).
        QVERIFY(all_black(v.cell(20, 10)));
        QVERIFY(shows_sprite(v.cell(31, 20), kReplayUnitPicture[kNorth]));
        // Slot 2, dead at the end of battle 1, is painted in its even-row green again.
        QCOMPARE(painted(v.w->row(2)), QColor(192, 255, 192));
    }

    void ringsFlagsMinesAndTrails() {
        HandRecording rec;
        // Ten units in a line on row 8, at columns 4, 8, … 40, all facing east.
        for (int s = 1; s <= kMaxUnits; ++s) rec.place(s, 4 * s, 8, kEast);
        rec.click();
        rec.place(3, 13, 8, kEast).layingMines = 1;   // leaves (12, 8) with a mine behind
        rec.place(4, 17, 8, kEast);                   // leaves (16, 8) black
        rec.ctx->units[5].ammo = 7;
        rec.click();
        rec.ctx->units[5].dead = 1;                    // dies on (20, 8)
        rec.ctx->units[5].ammo = 0;
        rec.click();
        rec.place(6, 20, 8, kWest);                   // over the flag ...
        rec.click();
        rec.place(6, 20, 9, kSouth);                  // ... and off it, leaving black
        rec.click();
        rec.click();

        Viewer v;
        // Row 9 is chosen before Start, so the ring belongs to slot 9 for the whole recording.
        v.w->row(9)->click();
        v.play("marks.rec", rec.text);
        QTRY_VERIFY(v.finished());
        // A slot counts as ringed when the cell where the scene last had it holds any pure green
        // pixel.
        auto ringed = [&] {
            std::vector<int> found;
            for (int s = 1; s <= kMaxUnits; ++s) {
                const ReplayTrack& at = v.w->playback().scene().unitCell[static_cast<size_t>(s)];
                if (pixels_of(v.cell(at.column, at.row), qRgb(0, 255, 0)) > 0) found.push_back(s);
            }
            return found;
        };
        QCOMPARE(ringed(), std::vector<int>{9});
        // Another row: the ring moves at once.
        v.w->row(8)->click();
        QCOMPARE(ringed(), std::vector<int>{8});
        // Slot 3 laid a mine as it left (12, 8). The mine sprite is there, and none of its
        // colour-key pixels are left in the cell.
        QVERIFY(shows_sprite(v.cell(12, 8), kPictureMine));
        QCOMPARE(pixels_of(v.cell(12, 8), colour_key()), 0);
        QVERIFY(all_black(v.cell(16, 8)));
        // The flag was drawn once: gone under the black the passing unit left.
        QVERIFY(all_black(v.cell(20, 8)));
        // Dead slot 5's row takes the palette's button colour; live slot 6 keeps its even-row
        // green.
        QCOMPARE(painted(v.w->row(5)), QApplication::palette().color(QPalette::Button));
        QCOMPARE(painted(v.w->row(6)), QColor(192, 255, 192));
        // Slot 5's row still shows ammo 7, from the click before its death, although its last
        // snapshot has ammo 0.
        QCOMPARE(v.w->row(5)->text(), QString("Unit5       7  0   0     0   1     0"));
        QCOMPARE(v.w->row(1)->text(), QString("Unit1       0  0   0     0   1     0"));

        // Just after the death the flag stands on the unit's cell.
        v.w->playback().seek(3);
        // seek(3) shows the scene after the third click, the one in which slot 5 died on (20, 8),
        // before slot 6 walked over that cell.
        QVERIFY(shows_sprite(v.cell(20, 8), kPictureFlag));
    }

    void theTimelineStepsJumpsAndPausesWithItsKeys() {
        HandRecording rec;
        // Forty clicks walk slot 2 east along row 5 from column 2 to column 41. After click 30 it
        // stands on column 2 + 29 = 31.
        for (int k = 0; k < 40; ++k) {
            rec.place(2, 2 + k, 5, kEast);
            rec.click();
        }
        Viewer v;
        // Five steps of 1000 make the delay 5002, so the recording is still playing when the first
        // checks run.
        for (int k = 0; k < 5; ++k) v.w->playback().slower();   // slow enough to catch it playing
        v.play("walk.rec", rec.text);
        ReplayArenaWindow* arena = v.w->arena();
        ReplayPlayback& playback = v.w->playback();
        QVERIFY(playback.playing());
        QTest::keyClick(arena, Qt::Key_Space);
        QVERIFY(!playback.playing());
        QVERIFY(v.w->button("&Start")->isEnabled());
        // Setting the slider jumps straight to that click; a jump made while paused keeps the
        // playback paused.
        arena->timeline()->slider()->setValue(30);
        QCOMPARE(playback.scene().clicksDone, 30);
        QCOMPARE(v.w->windowTitle(), QString("Battle Replay   Click:30"));
        QVERIFY(shows_sprite(v.cell(31, 5), kReplayUnitPicture[kEast]));
        // Right steps one click forward and moves the slider with it; two Lefts from 31 then come
        // back to 29.
        QTest::keyClick(arena, Qt::Key_Right);
        QCOMPARE(playback.scene().clicksDone, 31);
        QCOMPARE(arena->timeline()->slider()->value(), 31);
        QTest::keyClick(arena, Qt::Key_Left);
        QTest::keyClick(arena, Qt::Key_Left);
        QCOMPARE(playback.scene().clicksDone, 29);
        // The text gives the battle, the click within that battle, and the position out of all
        // clicks.
        QCOMPARE(arena->timeline()->positionText(), QString("Battle 1  Click 29  (29 / 40)"));
        QTest::keyClick(arena, Qt::Key_Space);
        QVERIFY(playback.playing());
        QVERIFY(!v.w->button("&Start")->isEnabled());
        // A step while playing pauses first.
        QTest::keyClick(arena, Qt::Key_Right);
        QVERIFY(!playback.playing());
        // The step lands on a click boundary, with no slot of the next click drawn.
        QCOMPARE(playback.scene().slotsDone, 0);
    }

    void aCutOffRecordingStopsAtItsLastCompleteClick() {
        HandRecording rec;
        for (int k = 0; k < 3; ++k) {
            rec.place(1, 5 + k, 5);
            rec.click();
        }
        // Cutting off the last 500 bytes leaves the recording ending inside a click. No message is
        // expected, and playback stops after click 2.
        std::string cut = rec.text.substr(0, rec.text.size() - 500);
        Viewer v;
        v.play("cut.rec", cut);
        QTRY_VERIFY(v.finished());
        QVERIFY(v.messages().empty());
        QCOMPARE(v.w->playback().scene().clicksDone, 2);
        QCOMPARE(v.w->windowTitle(), QString("Battle Replay   Click:2"));
    }

    // A file from outside the game folder is played in the viewer that is already open, so the
    // window returned is v.w itself. Its list entry is its full path.
    void aGivenRecordingFileIsOpenedAndPlayed() {
        HandRecording rec;
        rec.place(1, 5, 5);
        for (int k = 0; k < 30; ++k) rec.click();
        QTemporaryDir elsewhere;
        std::string path = elsewhere.path().toStdString() + "/away.rec";
        Viewer v;
        v.f.writeFile("here.rec", rec.text);
        // The same recording is written twice: once in the game folder and once outside it.
        std::ofstream(path, std::ios::binary) << rec.text;
        for (int k = 0; k < 5; ++k) v.w->playback().slower();
        // Five slower() steps keep the 30-click recording playing long enough for playing() to be
        // checked.
        ReplayControlWindow& w = play_recording_file(v.f.window(), path);
        QCOMPARE(&w, v.w);
        QVERIFY(w.isVisible());
        QCOMPARE(w.fileList()->currentItem()->text(), QString::fromStdString(path));
        QVERIFY(w.playback().playing());
        QVERIFY(v.messages().empty());
        // A name of the game folder, in any letter case.
        play_recording_file(v.f.window(), "HERE.REC");
        QCOMPARE(w.fileList()->currentItem()->text(), QString("here.rec"));
        QVERIFY(w.playback().playing());
        QCOMPARE(w.fileList()->count(), 2);   // the file from elsewhere stays offered
    }
};

QTEST_MAIN(ReplayViewerTest)
#include "replay_viewer_test.moc"
