/*
 * Tests settings.dat, which holds a line of kOptionDigits option digits followed by the summary
 * file name and the contest file name. savesettings and loadsettings go through option_digits and
 * apply_option_digits. Some digit positions act as buttons within a group, such as window size,
 * view mode or music source: a 1 selects that choice, and a 0 leaves the group as it was.
 */
#include <gtest/gtest.h>

#include "settings/settings_file.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

// The fixture's context points at a fresh temporary folder, so each test starts with no settings
// file.
struct OptionsFile : ::testing::Test {
    test::TestBattle b;
    BattleSettings& s = b.ctx.settings;
    OptionsFile() { b.ctx.path = test::make_temp_folder(); }
    std::string file() const { return b.ctx.path + "/settings.dat"; }
};

TEST_F(OptionsFile, WrittenFileReadsBackIntoTheSameOptionsAndNames) {
    s.soundEffects = true;
    s.iffDisabled = false;
    s.positionNode = true;
    s.oneCommandPerClick = false;
    s.endIfNotRoaming = true;
    s.viewMode = ViewMode::BirdsEye;
    s.musicSource = MusicSource::Cd;
    s.windowSize = 2;
    s.summaryFile = "my summary.txt";
    s.contestFile = "cup.txt";
    ASSERT_TRUE(savesettings(b.ctx));
    // Lines end in CRLF, and the names are written as they stand, spaces included.
    EXPECT_EQ(test::read_file(file()),
              "100100100010000101001011\r\nmy summary.txt\r\ncup.txt\r\n");

    test::TestBattle fresh;
    fresh.ctx.path = b.ctx.path;
    loadsettings(fresh.ctx);
    const BattleSettings& r = fresh.ctx.settings;
    EXPECT_EQ(option_digits(r), option_digits(s));
    EXPECT_EQ(r.viewMode, ViewMode::BirdsEye);
    EXPECT_EQ(r.musicSource, MusicSource::Cd);
    EXPECT_EQ(r.windowSize, 2);
    EXPECT_EQ(r.summaryFile, "my summary.txt");
    EXPECT_EQ(r.contestFile, "cup.txt");
}

TEST_F(OptionsFile, EachPositionSetsItsOwnOption) {
    // One "1" at a time over a cleared state; every position maps to one option.
    for (int p = 1; p <= kOptionDigits; ++p) {
        BattleSettings cleared;
        // All zeros do not move the button groups, so music and view are set by hand to MIDI and
        // Follow Cam.
        apply_option_digits(cleared, std::string(kOptionDigits, '0'));
        cleared.musicSource = MusicSource::Midi;
        cleared.viewMode = ViewMode::FollowCam;
        // Positions 17 and 22 are the MIDI and Follow Cam buttons, which are already selected, so
        // a 1 there changes nothing.
        if (p == 17 || p == 22) continue;   // already the selected buttons
        std::string digits(kOptionDigits, '0');
        digits[p - 1] = '1';
        BattleSettings one = cleared;
        apply_option_digits(one, digits);
        std::string expected = option_digits(cleared);
        expected[p - 1] = '1';
        if (p == 12 || p == 23) expected[21] = '0';   // the view moved off Follow Cam
        if (p == 18 || p == 19) expected[16] = '0';   // the music moved off MIDI
        EXPECT_EQ(option_digits(one), expected) << "position " << p;
    }
}

TEST_F(OptionsFile, OptionButtonsOnlyChangeOnAOne) {
    struct Case {
        std::string digits;
        int windowSize;
        ViewMode view;
    };
    // In the third case, positions 20 and 21 both select a window size and positions 12 and 23
    // both select a view; the later position in each pair decides.
    const Case cases[] = {
        {"000000000000000000010000", 1, ViewMode::FollowCam},   // position 20: 640x480
        {"000000000000000000000000", 2, ViewMode::FollowCam},   // nothing selected: as it was
        {"000000000001100000011011", 3, ViewMode::BirdsEye},    // the later in read order wins
    };
    for (const Case& c : cases) {
        BattleSettings r;
        r.windowSize = 2;
        apply_option_digits(r, c.digits);
        EXPECT_EQ(r.windowSize, c.windowSize) << c.digits;
        EXPECT_EQ(r.viewMode, c.view) << c.digits;
    }
}

TEST_F(OptionsFile, MissingFileOrEmptyNamesGiveTheDefaults) {
    // With the names emptied and no file on disk, the default names come back.
    s.summaryFile.clear();
    s.contestFile.clear();
    loadsettings(b.ctx);
    EXPECT_EQ(s.summaryFile, "summary.txt");
    EXPECT_EQ(s.contestFile, "contest.txt");
    EXPECT_TRUE(s.iffDisabled);   // initial state kept

    // LF line endings and a line of only seven digits are accepted. The blank name line gives the
    // default name, and the padded one is trimmed.
    test::write_file(file(), "1000000\n   \n cup.txt \n");
    loadsettings(b.ctx);
    EXPECT_TRUE(s.soundEffects);
    EXPECT_FALSE(s.saveSummaries);
    EXPECT_FALSE(s.iffDisabled);
    EXPECT_TRUE(s.settingsInSummary);   // positions the short line lacks stay
    EXPECT_EQ(s.summaryFile, "summary.txt");
    EXPECT_EQ(s.contestFile, "cup.txt");
}

}  // namespace
}  // namespace mandibax
