// What the battle start asks of the front end's sound and music: the piece
// of the selected music list entry, the "Pause music" button, the battle
// music or the CD, and the wave players opened before the start call.
#include <gtest/gtest.h>

#include "engine/start_sequence.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

// Logs, in call order, the music and sound requests the battle start sends to the front end. Sound
// cues are logged by their integer value, and the test treats the first "cue 5" as the start call.
class MusicLogFrontEnd : public HeadlessFrontEnd {
public:
    void setLabel(LabelId id, const std::string& text) override {
        // Only the music button's caption is logged, so captions of other labels never reach the
        // compared list.
        if (id == LabelId::MusicButton) calls.push_back("caption " + text);
    }
    void enableMusicButton(bool enabled) override { calls.push_back(enabled ? "enabled" : "disabled"); }
    void startBattleMusic() override { calls.push_back("music"); }
    void loadsound() override { calls.push_back("loadsound"); }
    void sounds(SoundCue cue) override { calls.push_back("cue " + std::to_string(static_cast<int>(cue))); }
    std::vector<std::string> calls;
};

// One parameter set: entry is the music list entry text, musicFile is the piece expected once the
// start is done, and calls is the log expected up to and including "cue 5".
struct Case {
    const char* name;
    MusicSource source;
    const char* entry;
    bool scenario;
    const char* musicFile;                  // after the start
    std::vector<std::string> calls;         // up to the start call
};

class BattleStartMusic : public ::testing::TestWithParam<Case> {};

TEST_P(BattleStartMusic, AsksTheFrontEnd) {
    const Case& c = GetParam();
    test::TestBattle b;
    MusicLogFrontEnd fe;
    b.ctx.frontEnd = &fe;
    b.ctx.settings.musicSource = c.source;
    b.ctx.settings.musicEntry = c.entry;
    // The piece, musicOn and musicEnded are preset to values the start must change, so the checks
    // below show what start_battle wrote. Cases that keep the piece still show "bugdream.mid".
    b.ctx.state.musicFile = "bugdream.mid";
    b.ctx.state.musicOn = 0;
    b.ctx.state.musicEnded = 1;
    if (c.scenario) b.ctx.scenariofile = "duel.scn";
    start_battle(b.ctx);
    EXPECT_EQ(b.ctx.state.musicFile, c.musicFile);
    EXPECT_EQ(b.ctx.state.musicOn, 1);
    EXPECT_EQ(b.ctx.state.musicEnded, 0);
    // Copies the log up to and including the first "cue 5", so calls made after the start call are
    // not compared.
    std::vector<std::string> upToStart(fe.calls.begin(), std::find(fe.calls.begin(), fe.calls.end(), "cue 5") + 1);
    EXPECT_EQ(upToStart, c.calls);
}

// As the expected values show, the padded entry yields "carapace.mid", an empty entry keeps the
// preset piece, and "Title only" leaves the piece empty.
INSTANTIATE_TEST_SUITE_P(
    Sources, BattleStartMusic,
    ::testing::Values(
        Case{"MidiEntry", MusicSource::Midi, "Carapace March          carapace.mid  ", false, "carapace.mid",
             {"caption Pause music", "enabled", "music", "loadsound", "cue 5"}},
        Case{"MidiNoEntry", MusicSource::Midi, "", false, "bugdream.mid",
             {"caption Pause music", "enabled", "music", "loadsound", "cue 5"}},
        Case{"MidiShortEntry", MusicSource::Midi, "Title only", false, "",
             {"caption Pause music", "enabled", "music", "loadsound", "cue 5"}},
        // A scenario's battle keeps the scenario's piece and starts no MIDI music.
        Case{"MidiScenario", MusicSource::Midi, "", true, "bugdream.mid",
             {"caption Pause music", "enabled", "loadsound", "cue 5"}},
        Case{"Cd", MusicSource::Cd, "Track 3", false, "bugdream.mid",
             {"caption Pause music", "enabled", "cue 1", "loadsound", "cue 5"}},
        Case{"None", MusicSource::None, "", false, "bugdream.mid",
             {"caption Pause music", "disabled", "loadsound", "cue 5"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// With tournamentRunning at -1, the start makes no music call, sets no "Pause music" caption and
// leaves musicOn at 0.
TEST(BattleStartMusic, LaterTournamentBattlesLeaveTheMusicAlone) {
    test::TestBattle b;
    MusicLogFrontEnd fe;
    b.ctx.frontEnd = &fe;
    b.ctx.settings.musicSource = MusicSource::Midi;
    b.ctx.state.tournamentRunning = -1;
    b.ctx.state.musicOn = 0;
    start_battle(b.ctx);
    EXPECT_EQ(b.ctx.state.musicOn, 0);
    EXPECT_EQ(std::count(fe.calls.begin(), fe.calls.end(), "music"), 0);
    EXPECT_EQ(std::count(fe.calls.begin(), fe.calls.end(), "caption Pause music"), 0);
}

}  // namespace
}  // namespace mandibax
