// The replay viewer on recordings of the supplied scenarios made by
// mandibax-cli: jumps show the pixels playing shows, and every recording
// plays to its end with its units where the summary's map snapshot has them.
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <map>

#include "desktop_fixture.h"
#include "replay/gui/replay_arena_window.h"
#include "replay/gui/replay_control_window.h"
#include "shell/replay_opening.h"
#include "shell/setup_screen.h"

using namespace mandibax;
using mandibax::testing::DesktopFixture;

namespace {

const char* const kScenarios[] = {"duel.scn", "freeforall.scn", "teambattle.scn", "nodebattle.scn",
                                  "minefield.scn"};

// Records `scenario` with mandibax-cli into the fixture's folder; answers the
// summary, which holds the map snapshot.
std::string record(DesktopFixture& f, const std::string& scenario, const std::string& file) {
    f.window().setupScreen()->optionBox("Save map snapshot to summary")->setChecked(true);
    std::string summary = f.runCli({QString::fromStdString("/S:" + scenario),
                                    QString::fromStdString("/M:" + f.folder() + "/" + file)});
    if (summary.find("Battle Map Snapshot at end of round:") == std::string::npos) qFatal("no map snapshot");
    return summary;
}

// The 32 rows of the summary's map snapshot.
std::vector<std::string> snapshot_rows(const std::string& summary) {
    size_t at = summary.rfind("Battle Map Snapshot at end of round:");
    std::vector<std::string> lines;
    while (at != std::string::npos && lines.size() < 6 + kMapHeight) {
        size_t end = summary.find("\r\n", at);
        lines.push_back(summary.substr(at, end - at));
        at = end == std::string::npos ? end : end + 2;
    }
    if (lines.size() < 6 + kMapHeight || lines[5].find("_____") != 0) qFatal("snapshot not laid out as expected");
    return {lines.begin() + 6, lines.end()};
}

bool all_black(const QImage& image, const QRect& r) {
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0) return false;
    return true;
}

}  // namespace

class ReplayScenariosTest : public QObject {
    Q_OBJECT
private slots:
    void aJumpShowsThePixelsPlayingShows() {
        DesktopFixture f;
        f.start();
        f.ctx().settings.windowSize = 2;
        std::string summary = record(f, "minefield.scn", "minefield.rec");
        ReplayControlWindow& w = play_recording_file(f.window(), "minefield.rec");
        ReplayPlayback& playback = w.playback();
        const ReplayPicture& picture = w.arena()->view()->picture();
        QVERIFY(playback.playing());
        QVERIFY(playback.clickCount() > 200);

        // Played by the viewer's own timer, caught at the end of each chosen click.
        const std::vector<int> stops = {9, 57, 140, 200};
        size_t next = 0;
        std::map<int, QImage> played;
        std::map<int, int> ringedAt;
        QObject::connect(&playback, &ReplayPlayback::sceneChanged, &w, [&] {
            const ReplayScene& s = playback.scene();
            if (s.slotsDone != 0) return;
            // Another row half way: the ring is the chosen row's wherever the picture comes from.
            if (s.clicksDone == 30 && playback.selectedSlot() == 1) w.row(2)->click();
            if (next < stops.size() && s.clicksDone == stops[next]) {
                ringedAt[stops[next]] = playback.selectedSlot();
                played[stops[next++]] = picture.image().copy();
                if (next == stops.size()) playback.pause();
            }
        });
        QTRY_VERIFY_WITH_TIMEOUT(next == stops.size(), 60000);
        QVERIFY(!playback.playing());
        QVERIFY(w.button("&Start")->isEnabled());

        // The battle left marks a jump must bring back: a mine laid where the
        // map had none, and black cells where units have stood.
        const ReplayScene& at = playback.scene();
        const ReplayTape& tape = playback.tape();
        int laid = 0, trails = 0;
        for (int r = 0; r < kMapHeight; ++r)
            for (int k = 0; k < kMapWidth; ++k)
                laid += at.cell(k, r).holds(kPictureMine) && map_code(tape.mapCells, r, k) != '9';
        for (int click = 0; click < stops.back(); ++click)
            for (int s = 1; s <= kMaxUnits; ++s) {
                const RecordedSlot& u = tape.recording.clicks[static_cast<size_t>(click)].units[s];
                int k = replay_cell_of(u.column), r = replay_cell_of(u.row);
                bool onArena = k >= 0 && k < kMapWidth && r >= 0 && r < kMapHeight;
                trails += onArena && u.dead == 0 && at.cell(k, r).count == 0;
            }
        QVERIFY(laid > 0);
        QVERIFY(trails > 0);

        // Jumps from the end back, from the start on, and single steps, with
        // the row ringed that was ringed when the click was played.
        QCOMPARE(ringedAt[stops.front()], 1);
        QCOMPARE(ringedAt[stops.back()], 2);
        playback.seek(playback.clickCount());
        for (auto it = stops.rbegin(); it != stops.rend(); ++it) {
            w.row(ringedAt[*it])->click();
            playback.seek(*it);
            QVERIFY2(picture.image() == played[*it], qPrintable(QString("back to click %1").arg(*it)));
        }
        for (int click : stops) {
            w.row(ringedAt[click])->click();
            playback.seek(0);
            w.arena()->timeline()->slider()->setValue(click);
            QVERIFY2(picture.image() == played[click], qPrintable(QString("on to click %1").arg(click)));
            playback.seek(click - 1);
            QTest::keyClick(w.arena(), Qt::Key_Right);
            QVERIFY2(picture.image() == played[click], qPrintable(QString("step to click %1").arg(click)));
            playback.seek(click + 1);
            QTest::keyClick(w.arena(), Qt::Key_Left);
            QVERIFY2(picture.image() == played[click], qPrintable(QString("step back to click %1").arg(click)));
        }
    }

    void everySuppliedScenarioPlaysToItsEndWithTheSnapshotsUnits() {
        for (const char* scenario : kScenarios) {
            DesktopFixture f;
            f.start();
            std::string summary = record(f, scenario, "movie.rec");
            std::vector<std::string> rows = snapshot_rows(summary);
            ReplayControlWindow& w = play_recording_file(f.window(), "movie.rec");
            ReplayPlayback& playback = w.playback();
            QVERIFY(playback.playing());
            QVERIFY(f.window().frontEnd().messages.empty());
            // The playback's own steps, without the pauses between them.
            playback.pause();
            while (playback.advance()) {
            }
            const ReplayScene& scene = playback.scene();
            QVERIFY(playback.clickCount() > 0);
            QCOMPARE(scene.clicksDone, playback.clickCount());
            QCOMPARE(w.windowTitle(), QString("Battle Replay   Click:%1").arg(playback.clickCount()));

            const RecordedClick& last = playback.tape().recording.clicks.back();
            const ReplayPicture& picture = w.arena()->view()->picture();
            int alive = 0;
            for (int s = 1; s <= kMaxUnits; ++s) {
                const RecordedSlot& u = last.units[s];
                if (u.dead) continue;
                ++alive;
                int k = replay_cell_of(u.column), r = replay_cell_of(u.row);
                const char digit = s == 10 ? 'X' : static_cast<char>('0' + s);
                QVERIFY2(r >= 0 && r < kMapHeight && k >= 0 && k < kMapWidth && rows[r][k] == digit,
                         qPrintable(QString("%1: unit %2 at %3,%4").arg(scenario).arg(s).arg(k).arg(r)));
                QVERIFY(scene.cell(k, r).holds(static_cast<ReplayMark>(kReplayUnitPicture[u.heading])));
                QVERIFY(!all_black(picture.image(), picture.cellRect(k, r)));
            }
            // ... and the snapshot has no unit the last frame lacks.
            int marked = 0;
            for (const std::string& row : rows)
                for (char c : row) marked += (c >= '1' && c <= '9') || c == 'X';
            QCOMPARE(marked, alive);
            QVERIFY(alive > 0);
        }
    }
};

QTEST_MAIN(ReplayScenariosTest)
#include "replay_scenarios_test.moc"
