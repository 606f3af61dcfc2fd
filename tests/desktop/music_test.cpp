// The program's music and sound through a recording output: the title piece
// at start-up, the setup screen's piece, the music list by source, the
// battle's piece, "Pause music", a finished piece started again by the click
// loop, the volume sliders and the devices closed with the window.
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <functional>

#include "desktop_fixture.h"
#include "display/gui/battle_frame.h"
#include "display/gui/preferences.h"
#include "display/gui/volume_sliders.h"
#include "shell/battle_view_panel.h"
#include "shell/setup_screen.h"
#include "shell/title_screen.h"

using namespace mandibax;
using mandibax::testing::DesktopFixture;

namespace {

// Position 17, 18 or 19 of settings.dat chooses MIDI, CD or None.
void write_settings(DesktopFixture& f, int musicPosition, bool sound = false) {
    // The character string sets every position at once; only the chosen music position and, on
    // request, the first position are changed below.
    std::string digits = "000000000000000000000100";   // Birds Eye
    // musicPosition counts from 1, so position 17 sets digits[16].
    digits[musicPosition - 1] = '1';
    if (sound) digits[0] = '1';
    // Each line ends in "\r\n", and the two file names follow the digit line.
    f.writeFile("settings.dat", digits + "\r\nsummary.txt\r\ncontest.txt\r\n");
}

// Runs `action` once, at the first yield of the running battle after its
// third click.
void during_battle(DesktopFixture& f, std::function<void()> action) {
    // The callback is held in a shared_ptr so that the lambda can queue a copy of itself again.
    // Each zero-delay timer fires on a later pass of the event loop, so the check repeats until
    // the battle is running with at least three clicks.
    auto pending = std::make_shared<std::function<void()>>();
    *pending = [&f, action, pending] {
        // Once the action has run, the callback is not queued again. f is captured by reference,
        // so the fixture must outlive the battle.
        if (f.ctx().state.running == 1 && f.ctx().state.clicks >= 3) action();
        else QTimer::singleShot(0, &f.window(), *pending);
    };
    QTimer::singleShot(0, &f.window(), *pending);
}

// The tests read their results as soon as this returns, so they depend on the whole battle running
// inside the click on the start button.
void start_text_battle(DesktopFixture& f) {
    SetupScreen* setup = f.window().setupScreen();
    f.doubleClickProgram("guard.ai");
    f.doubleClickProgram("raider.ai");
    setup->optionButton("Text Mode")->click();
    QTest::mouseClick(setup->startButton(), Qt::LeftButton);
}

// Starts-with matching is needed because MIDI entries carry padding and a file name after the
// title, as in "Bug Dream               bugdream.mid".
void select_entry(QListWidget* list, const QString& text) {
    auto found = list->findItems(text, Qt::MatchStartsWith);
    // A failing QVERIFY here records the failure and returns from this helper only; the calling
    // test carries on.
    QVERIFY(!found.isEmpty());
    list->setCurrentItem(found.front());
}

// Returns log.size() when the entry is absent, so callers test "< log.size()". For example, with
// the log {"a","b","a"}, searching for "a" from 1 gives 2.
size_t position_of(const std::vector<std::string>& log, const std::string& entry, size_t from = 0) {
    for (size_t i = from; i < log.size(); ++i)
        if (log[i] == entry) return i;
    return log.size();
}

}  // namespace

class MusicTest : public QObject {
    Q_OBJECT
private slots:
    // Both rows expect the same title piece over MIDI, so the title music does not depend on the
    // chosen source.
    void titlePieceAtStartUpWhateverTheSource_data() {
        QTest::addColumn<int>("position");
        QTest::newRow("MIDI") << 17;
        QTest::newRow("None") << 19;
    }

    void titlePieceAtStartUpWhateverTheSource() {
        QFETCH(int, position);
        DesktopFixture f;
        write_settings(f, position);
        f.start();
        // Comparing the whole filtered list proves the MIDI device was opened exactly once.
        QCOMPARE(f.audio().entries("open midi"), std::vector<std::string>{"open midi bugtitle.mid"});
        QCOMPARE(f.audio().last(), std::string("play midi"));
        QVERIFY(f.audio().entries("play cd").empty());
    }

    // Position 18 is the CD source: start-up plays track 1 and opens no MIDI piece.
    void cdSourcePlaysTheCdAtStartUp() {
        DesktopFixture f;
        write_settings(f, 18);
        f.start();
        QCOMPARE(f.audio().entries("play cd"), std::vector<std::string>{"play cd track 1"});
        QVERIFY(f.audio().entries("open midi").empty());
    }

    void setupScreenStopsTheTitlePieceAndExitPlaysBugDream() {
        DesktopFixture f;
        f.start();
        // Clearing the log keeps only the entries caused by opening the setup screen, which should
        // be a single "close midi".
        f.audio().log.clear();
        f.window().openSetupScreen();
        QCOMPARE(f.ctx().state.musicFile, std::string("bugdream.mid"));
        QCOMPARE(f.audio().log, std::vector<std::string>{"close midi"});
        QTest::mouseClick(f.window().setupScreen()->button("E&xit"), Qt::LeftButton);
        // Exit must bring the title screen back as the current panel before the bugdream piece is
        // checked.
        QCOMPARE(f.window().currentPanel(), static_cast<QWidget*>(f.window().titleScreen()));
        QCOMPARE(f.audio().entries("open midi"), std::vector<std::string>{"open midi bugdream.mid"});
        QCOMPARE(f.audio().last(), std::string("play midi"));
        // The devices were closed as at the end of a battle first.
        QVERIFY(position_of(f.audio().log, "close wave 3") < position_of(f.audio().log, "open midi bugdream.mid"));
    }

    void musicListFollowsTheSource() {
        DesktopFixture f;
        f.start();
        SetupScreen* setup = f.window().setupScreen();
        f.window().openSetupScreen();
        // The list is found by its object name, and its contents change with the chosen source
        // option.
        auto* list = setup->findChild<QListWidget*>("musicList");
        QVERIFY(list);
        setup->optionButton("CD")->click();
        QVERIFY(list->isEnabled());
        // The CD source lists nine tracks, in order, so item 2 is "Track 3".
        QCOMPARE(list->count(), 9);
        QCOMPARE(list->item(2)->text(), QString("Track 3"));
        select_entry(list, "Track 3");
        QCOMPARE(f.ctx().settings.musicEntry, std::string("Track 3"));
        setup->optionButton("MIDI")->click();
        QCOMPARE(list->count(), 5);
        QCOMPARE(list->item(0)->text(), QString("Bug Dream               bugdream.mid"));
        QCOMPARE(f.ctx().settings.musicEntry, std::string());   // the track is no piece
        setup->optionButton("None")->click();
        // With no music source, the list stays visible but is disabled.
        QVERIFY(!list->isEnabled());
    }

    void battleMusicIsTheSelectedPieceAndPauseTwiceRestoresTheCaption() {
        DesktopFixture f;
        write_settings(f, 17);
        f.start();
        f.window().openSetupScreen();
        auto* list = f.window().setupScreen()->findChild<QListWidget*>("musicList");
        select_entry(list, "Carapace March");
        // The log is cleared after the piece is selected, so "open midi carapace.mid" can only
        // come from the battle.
        f.audio().log.clear();
        QPushButton* pause = f.window().battleView()->frame().musicButton();
        QStringList captions;
        during_battle(f, [&] {
            captions << pause->text();
            QVERIFY(pause->isEnabled());
            pause->click();
            captions << pause->text();
            QCOMPARE(f.ctx().state.musicOn, int16_t(0));
            pause->click();
            captions << pause->text();
        });
        start_text_battle(f);
        // The first caption has no ampersand, while the two captions set by the clicks carry a
        // mnemonic.
        QCOMPARE(captions, (QStringList{"Pause music", "Play &music", "Pause &music"}));
        QCOMPARE(f.ctx().state.musicOn, int16_t(1));
        const std::vector<std::string>& log = f.audio().log;
        size_t played = position_of(log, "open midi carapace.mid");
        QVERIFY(played < log.size());
        // The search starts at the piece's opening, so an earlier pause cannot match.
        size_t paused = position_of(log, "pause midi", played);
        QVERIFY(paused < log.size());
        // The resume must be the very next entry after the pause.
        QCOMPARE(log[paused + 1], std::string("resume midi"));
        // The battle's end stops the music.
        QVERIFY(position_of(log, "close midi", paused) < log.size());
    }

    void noneLeavesTheBattleSilentAndPauseDisabled() {
        DesktopFixture f;
        write_settings(f, 19);
        f.start();
        f.window().openSetupScreen();
        f.audio().log.clear();
        // The flag starts true, so the test also fails if the action never ran.
        bool enabled = true;
        during_battle(f, [&] { enabled = f.window().battleView()->frame().musicButton()->isEnabled(); });
        start_text_battle(f);
        QVERIFY(!enabled);
        QVERIFY(f.audio().entries("open midi").empty());
        QVERIFY(f.audio().entries("play cd").empty());
    }

    void aFinishedPieceIsStartedAgainByTheClickLoop() {
        DesktopFixture f;
        write_settings(f, 17);
        f.start();
        f.window().openSetupScreen();
        f.audio().log.clear();
        // endedAt marks the log length at the device's notification, so the restart is looked for
        // only in later entries.
        size_t endedAt = 0;
        int16_t flagged = 0;
        during_battle(f, [&] {
            f.audio().midiEnded = true;
            f.window().audio().music().checkDevices();   // the device's notification
            flagged = f.ctx().state.musicEnded;
            endedAt = f.audio().log.size();
        });
        start_text_battle(f);
        QCOMPARE(flagged, int16_t(1));
        // The flag was 1 just after the notification and is 0 by the end, so the click loop
        // cleared it when it started the piece again.
        QCOMPARE(f.ctx().state.musicEnded, int16_t(0));
        const std::vector<std::string>& log = f.audio().log;
        std::vector<std::string> after(log.begin() + static_cast<std::ptrdiff_t>(endedAt), log.end());
        // No piece was selected in this test, so the restart expects bugdream.mid, after two
        // closes of the MIDI device.
        std::vector<std::string> restart{"close midi", "close midi", "open midi bugdream.mid", "play midi"};
        QVERIFY2(std::search(after.begin(), after.end(), restart.begin(), restart.end()) != after.end(),
                 "the piece was not started again");
    }

    void volumeSlidersSetAndKeepTheVolumes() {
        DesktopFixture f;
        f.start();
        f.window().openSetupScreen();
        SetupScreen* setup = f.window().setupScreen();
        QTest::mouseClick(setup->button("Music, video and other settings"), Qt::LeftButton);
        // The sliders are looked up by type and must be visible once the settings button has been
        // clicked.
        auto* sliders = setup->findChild<VolumeSliders*>();
        QVERIFY(sliders && sliders->isVisible());
        sliders->effects()->setValue(35);
        sliders->music()->setValue(60);
        // Each slider change reports both volumes, effects first and then music.
        QCOMPARE(f.audio().last(), std::string("volumes 35 60"));
        auto prefs = open_preferences();
        // The preferences file lives under the fixture's folder, so the test never touches a real
        // user configuration.
        QCOMPARE(prefs->fileName(), QString::fromStdString(f.folder() + "/config/mandibax/mandibax.conf"));
        QCOMPARE(prefs->value("audio/effectsVolume").toInt(), 35);
        QCOMPARE(prefs->value("audio/musicVolume").toInt(), 60);
        // settings.dat keeps its fixed layout.
        QCOMPARE(f.readFile("settings.dat").find("35"), std::string::npos);
    }

    void closingTheWindowStopsEverything() {
        DesktopFixture f;
        write_settings(f, 18);
        f.start();
        f.audio().log.clear();
        // Closing the window closes MIDI, the four wave devices 0 to 3 and the CD, in that order.
        f.window().close();
        QCOMPARE(f.audio().log, (std::vector<std::string>{"close midi", "close wave 0", "close wave 1",
                                                          "close wave 2", "close wave 3", "close cd"}));
    }
};

// QTEST_MAIN builds the application and runs each private slot as a test. The moc include is
// needed because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(MusicTest)
#include "music_test.moc"
