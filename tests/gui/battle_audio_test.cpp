// What the battle and the music play, seen through a recording output: the
// start call by the number of units, the death sound, the sound option, the
// CD track and its repeat, "Pause music", the end of a piece, the volumes.
#include <QTemporaryDir>
#include <QTest>
#include <map>

#include "display/gui/battle_frame.h"
#include "display/gui/battle_view_front_end.h"
#include "display/gui/game_audio.h"
#include "display/gui/preferences.h"
#include "display/gui/sdl_audio_output.h"
#include "engine/start_sequence.h"
#include "tests/gui/scenario_battle.h"
#include "tests/recording_audio_output.h"

using namespace mandibax;
using mandibax::test::RecordingAudioOutput;

namespace {

// A battle of the scenario in a frame with recorded sound; Text Mode keeps
// it quick.
struct RecordedBattle {
    // The one context the audio, the frame and the front end all read and change; run() fills it
    // from the scenario and the tests read the outcome from it afterwards.
    BattleContext ctx;
    // Points into the recording that audio owns, so it stays valid only as long as audio lives.
    RecordingAudioOutput* out;
    std::unique_ptr<GameAudio> audio;

    // Sets ctx.path only after GameAudio has been built from ctx.
    explicit RecordedBattle(const std::string& folder) {
        auto recording = std::make_unique<RecordingAudioOutput>();
        // Taken before the std::move below, because after the move recording no longer holds the
        // object.
        out = recording.get();
        audio = std::make_unique<GameAudio>(ctx, std::move(recording));
        ctx.path = folder;
    }

    // Sets up a Text Mode battle with seed 7 and runs it to its end at the fastest pace. The frame
    // and front end are locals, so ctx.frontEnd is pointed back at null_front_end() before they
    // are destroyed, leaving no pointer to a dead object.
    void run(const std::string& folder, const std::string& scenario) {
        // QVERIFY in a void function returns on failure, so a scenario that fails to load never
        // reaches start_battle.
        QVERIFY(test::prepare_scenario(ctx, folder, scenario, ViewMode::TextMode, 7));
        BattleFrame frame(ctx);
        frame.setAudio(audio.get());
        BattleViewFrontEnd fe(ctx, frame);
        ctx.frontEnd = &fe;
        // The last pace step; pauseAndStepButtons shows that it means 0 clicks per second, which
        // the pace treats as never waiting.
        frame.setSpeedStep(static_cast<int>(std::size(kPaceSteps)) - 1);
        start_battle(ctx);
        ctx.frontEnd = &null_front_end();
    }

    // Counts both wordings of a death in the battle summary. Each find resumes one character past
    // the last hit, so "A is killed! B has died!" gives 2.
    int deaths() const {
        int n = 0;
        for (size_t at = 0; (at = ctx.state.summary.find(" is killed!", at)) != std::string::npos; ++at) ++n;
        for (size_t at = 0; (at = ctx.state.summary.find(" has died!", at)) != std::string::npos; ++at) ++n;
        return n;
    }
};

// The file each play of wave player 3 sounded, in order.
std::vector<std::string> start_or_death_plays(const RecordingAudioOutput& out) {
    // Tracks which file wave player 3 holds. A close clears it, so a play after a close without a
    // new open is listed as an empty string.
    std::vector<std::string> plays;
    std::string held;
    for (const std::string& e : out.log) {
        // rfind with position 0 only tests for the prefix; substr(12) drops the 12 characters of
        // "open wave 3 " and keeps the file name.
        if (e.rfind("open wave 3 ", 0) == 0) held = e.substr(12);
        if (e == "close wave 3") held.clear();
        if (e == "play wave 3") plays.push_back(held);
    }
    return plays;
}

}  // namespace

class BattleAudioTest : public QObject {
    Q_OBJECT
private slots:
    // Points XDG_CONFIG_HOME into the test folder so the preferences written by
    // volumesAreKeptInThePreferences land in folder/config, as that test checks.
    void initTestCase() {
        folder_ = test::supplied_game_folder("audio");
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(folder_ + "/config"));
    }

    // Rows sit on each side of the boundaries: no units opens no fourth player, 1 to 3 give
    // onebug.wav, 4 to 6 somebugs.wav, 7 and more manybugs.wav.
    void startCallByNumberOfUnits_data() {
        QTest::addColumn<int>("units");
        QTest::addColumn<QString>("file");
        QTest::newRow("none") << 0 << QString();
        QTest::newRow("1") << 1 << "onebug.wav";
        QTest::newRow("3") << 3 << "onebug.wav";
        QTest::newRow("4") << 4 << "somebugs.wav";
        QTest::newRow("6") << 6 << "somebugs.wav";
        QTest::newRow("7") << 7 << "manybugs.wav";
        QTest::newRow("10") << 10 << "manybugs.wav";
    }

    // Only loadsound runs, no battle. The expected list holds players 0 to 2 in order for every
    // count, plus player 3 with the start call when there are units.
    void startCallByNumberOfUnits() {
        QFETCH(int, units);
        QFETCH(QString, file);
        BattleContext ctx;
        ctx.path = folder_;
        ctx.state.unitCount = static_cast<int16_t>(units);
        RecordingAudioOutput out;
        SoundEffects effects(ctx, out);
        effects.loadsound();
        std::vector<std::string> opened = out.entries("open wave");
        std::vector<std::string> expected{"open wave 0 boom.wav", "open wave 1 flag.wav", "open wave 2 shoot.wav"};
        if (!file.isEmpty()) expected.push_back("open wave 3 " + file.toStdString());
        QCOMPARE(opened, expected);
    }

    // freeforall.scn has 10 units, so player 3 first plays manybugs.wav. Every later play must be
    // death.wav, one per death: with 3 deaths in the summary, 4 plays are expected.
    void battleOfTenStartsLoudAndPlaysDeathSoundForEveryDeath() {
        RecordedBattle b(folder_);
        b.ctx.settings.soundEffects = true;
        b.run(folder_, "freeforall.scn");
        QCOMPARE(b.ctx.state.unitCount, int16_t(10));
        int deaths = b.deaths();
        // With fewer than two deaths the loop over death plays would check at most one.
        QVERIFY2(deaths >= 2, "the battle needs deaths to show the death sound");
        std::vector<std::string> plays = start_or_death_plays(*b.out);
        QCOMPARE(plays.size(), size_t(deaths + 1));
        QCOMPARE(plays[0], std::string("manybugs.wav"));
        for (size_t i = 1; i < plays.size(); ++i) QCOMPARE(plays[i], std::string("death.wav"));
        // The other cues played too, and the end of the battle closed every player.
        QVERIFY(!b.out->entries("play wave 0").empty());
        // The last four log entries must be the closes of players 0 to 3 in that order, with
        // nothing after them.
        std::vector<std::string> closes(b.out->log.end() - 4, b.out->log.end());
        QCOMPARE(closes, (std::vector<std::string>{"close wave 0", "close wave 1", "close wave 2", "close wave 3"}));
    }

    // With sound effects off no wave player plays, but the CD cue still runs: the entry "Track 3"
    // plays CD track 4, and the end of the battle leaves "close cd" last in the log.
    void soundOffPlaysNoWaveButCueOneStillStartsTheCd() {
        RecordedBattle b(folder_);
        b.ctx.settings.soundEffects = false;
        b.ctx.settings.musicSource = MusicSource::Cd;
        b.ctx.settings.musicEntry = "Track 3";
        b.run(folder_, "freeforall.scn");
        QVERIFY(b.deaths() >= 1);
        QCOMPARE(b.out->entries("play wave"), std::vector<std::string>{});
        QCOMPARE(b.out->entries("play cd"), std::vector<std::string>{"play cd track 4"});
        // A death still loads the death sound, ready for when sound is switched on.
        QVERIFY(!b.out->entries("open wave 3 death.wav").empty());
        QCOMPARE(b.out->last(), std::string("close cd"));
    }

    // Each pass builds fresh audio with one music source and sends only the CD cue; only the Cd
    // source may log a "play cd".
    void cueOnePlaysOnlyWithTheCdSource() {
        for (MusicSource source : {MusicSource::Midi, MusicSource::None, MusicSource::Cd}) {
            BattleContext ctx;
            ctx.settings.musicSource = source;
            auto recording = std::make_unique<RecordingAudioOutput>();
            // A reference taken before ownership moves into audio; it is used only while audio
            // lives in this pass.
            RecordingAudioOutput& out = *recording;
            GameAudio audio(ctx, std::move(recording));
            audio.sounds(SoundCue::CdMusic);
            QCOMPARE(out.entries("play cd").size(), size_t(source == MusicSource::Cd ? 1 : 0));
        }
    }

    // "Track N" maps to CD track N + 1, e.g. "Track 9" to 10. An empty entry or a MIDI entry (name
    // padded with spaces, then the file) gives track 1.
    void cdTrackOfTheMusicListEntry_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("track");
        QTest::newRow("none selected") << "" << 1;
        QTest::newRow("Track 1") << "Track 1" << 2;
        QTest::newRow("Track 3") << "Track 3" << 4;
        QTest::newRow("Track 9") << "Track 9" << 10;
        QTest::newRow("a MIDI entry") << "Bug Dream               bugdream.mid" << 1;
    }

    void cdTrackOfTheMusicListEntry() {
        QFETCH(QString, entry);
        QFETCH(int, track);
        QCOMPARE(cd_track_of(entry.toStdString()), track);
    }

    // Track 3 plays CD track 4. At 3001 ms before the end checkDevices does nothing; at exactly
    // 3000 ms before it plays the track again and the position returns to 0.
    void cdTrackRepeatsThreeSecondsBeforeItsEnd() {
        BattleContext ctx;
        ctx.settings.musicSource = MusicSource::Cd;
        ctx.settings.musicEntry = "Track 3";
        RecordingAudioOutput out;
        MusicPlayer music(ctx, out);
        music.startCdMusic();
        QCOMPARE(out.entries("play cd"), std::vector<std::string>{"play cd track 4"});
        // One millisecond short of the repeat point, so no second play may appear yet.
        out.cd.positionMs = out.cdTrackLengthMs - 3001;
        music.checkDevices();
        QCOMPARE(out.entries("play cd").size(), size_t(1));
        out.cd.positionMs = out.cdTrackLengthMs - 3000;
        music.checkDevices();
        QCOMPARE(out.entries("play cd"), (std::vector<std::string>{"play cd track 4", "play cd track 4"}));
        QCOMPARE(out.cd.positionMs, 0);   // started over
        // No disc: nothing plays and nothing repeats.
        out.discInDrive = false;
        music.startCdMusic();
        size_t before = out.log.size();
        music.checkDevices();
        QCOMPARE(out.log.size(), before);
    }

    // Each source has its own pause and resume entries in the output log.
    void pauseMusicPausesAndResumesTheSource_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("pause");
        QTest::addColumn<QString>("resume");
        QTest::newRow("MIDI") << int(MusicSource::Midi) << "pause midi" << "resume midi";
        QTest::newRow("CD") << int(MusicSource::Cd) << "pause cd" << "resume cd";
    }

    // pauseMusic toggles state.musicOn between 1 and 0 and returns the menu text for the next
    // action: "Play &music" once paused, "Pause &music" once resumed. The last log entry names the
    // source.
    void pauseMusicPausesAndResumesTheSource() {
        QFETCH(int, source);
        QFETCH(QString, pause);
        QFETCH(QString, resume);
        BattleContext ctx;
        ctx.settings.musicSource = static_cast<MusicSource>(source);
        ctx.state.musicOn = 1;
        RecordingAudioOutput out;
        MusicPlayer music(ctx, out);
        QCOMPARE(music.pauseMusic(), std::string("Play &music"));
        QCOMPARE(ctx.state.musicOn, int16_t(0));
        QCOMPARE(out.last(), pause.toStdString());
        QCOMPARE(music.pauseMusic(), std::string("Pause &music"));
        QCOMPARE(ctx.state.musicOn, int16_t(1));
        QCOMPARE(out.last(), resume.toStdString());
    }

    // checkDevices sets state.musicEnded only after the output reports the MIDI piece ended, and
    // only when state.musicOn is 1; with it 0 the flag stays 0.
    void aFinishedPieceSetsTheFlagOnlyWhileBattleMusicIsOn() {
        for (int16_t on : {int16_t(1), int16_t(0)}) {
            BattleContext ctx;
            ctx.state.musicOn = on;
            RecordingAudioOutput out;
            MusicPlayer music(ctx, out);
            music.checkDevices();
            QCOMPARE(ctx.state.musicEnded, int16_t(0));
            out.midiEnded = true;
            music.checkDevices();
            QCOMPARE(ctx.state.musicEnded, on);
        }
    }

    // " BUGDREAM.MID " is opened as "bugdream.mid", so the name is trimmed and lowercased. Each
    // row starts with closing MIDI; the "missing" row opens without a play, and an empty name only
    // closes.
    void titlesoundPlaysTheCurrentPieceOrNothing_data() {
        QTest::addColumn<QString>("musicFile");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("piece") << " BUGDREAM.MID " << QStringList{"close midi", "open midi bugdream.mid", "play midi"};
        QTest::newRow("missing") << "gone.mid" << QStringList{"close midi", "open midi gone.mid"};
        QTest::newRow("empty") << "" << QStringList{"close midi"};
    }

    void titlesoundPlaysTheCurrentPieceOrNothing() {
        QFETCH(QString, musicFile);
        QFETCH(QStringList, log);
        BattleContext ctx;
        ctx.path = folder_;
        ctx.state.musicFile = musicFile.toStdString();
        RecordingAudioOutput out;
        MusicPlayer music(ctx, out);
        music.titlesound();
        QStringList seen;
        for (const std::string& e : out.log) seen << QString::fromStdString(e);
        QCOMPARE(seen, log);
    }

    // The MIDI list has 5 sorted entries, the first with its file name after padding; the CD list
    // runs "Track 1" to "Track 9"; no source gives no entries.
    void musicListEntriesBySource() {
        QStringList midi = music_list_entries(folder_, MusicSource::Midi);
        QCOMPARE(midi.size(), 5);
        QCOMPARE(midi.front(), QString("Bug Dream               bugdream.mid"));
        QVERIFY(std::is_sorted(midi.begin(), midi.end()));
        QStringList cd = music_list_entries(folder_, MusicSource::Cd);
        QCOMPARE(cd.size(), 9);
        QCOMPARE(cd.front(), QString("Track 1"));
        QCOMPARE(cd.back(), QString("Track 9"));
        QVERIFY(music_list_entries(folder_, MusicSource::None).isEmpty());
    }

    // The inner block ends the first GameAudio before the second is built, so the second starts
    // from what was kept in the preferences. Music volume 140 comes back as 100; the new audio
    // logs one "volumes 30 100" and nothing else.
    void volumesAreKeptInThePreferences() {
        BattleContext ctx;
        {
            GameAudio audio(ctx, std::make_unique<RecordingAudioOutput>());
            audio.setVolumes(30, 140);
            QCOMPARE(audio.musicVolume(), 100);
        }
        QCOMPARE(open_preferences()->fileName(), QString::fromStdString(folder_ + "/config/mandibax/mandibax.conf"));
        auto recording = std::make_unique<RecordingAudioOutput>();
        RecordingAudioOutput& out = *recording;
        GameAudio again(ctx, std::move(recording));
        QCOMPARE(again.effectsVolume(), 30);
        QCOMPARE(again.musicVolume(), 100);
        QCOMPARE(out.log, std::vector<std::string>{"volumes 30 100"});
    }

    // find_soundfont takes the explicit name first, then the environment value as a whole (the ";"
    // list is not split), then the first listed path that exists; with none of these it returns an
    // empty string.
    void soundfontLookupOrder() {
        QTemporaryDir dir;
        std::string present = dir.filePath("present.sf2").toStdString();
        // Creates an empty file so that this path exists while missing.sf2 does not.
        QFile(QString::fromStdString(present)).open(QIODevice::WriteOnly);
        std::vector<std::string> paths{dir.filePath("missing.sf2").toStdString(), present};
        QCOMPARE(find_soundfont("mine.sf2", "env.sf2", paths), std::string("mine.sf2"));
        QCOMPARE(find_soundfont("", "a.sf2;b.sf2", paths), std::string("a.sf2;b.sf2"));
        QCOMPARE(find_soundfont("", "", paths), present);
        QCOMPARE(find_soundfont("", nullptr, {paths[0]}), std::string());
    }

private:
    // Game folder supplied for the audio tests; config files go under it.
    std::string folder_;
};

QTEST_MAIN(BattleAudioTest)
#include "battle_audio_test.moc"
