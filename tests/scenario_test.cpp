/*
 * Tests the scenario (.scn) text format end to end. scenario_text renders a context's settings and
 * battle list as key=value lines ending in CRLF, in a fixed order. write_scenario and
 * load_scenario store and read that text in the context's path folder, scenario_file_name
 * normalises names, and list_scenarios indexes a folder by title. Each load test first writes its
 * file into a fresh temporary folder, so no file is shared between tests.
 */
#include <gtest/gtest.h>

#include "base/file_io.h"
#include "settings/scenario.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

using test::make_temp_folder;
using test::read_file;
using test::write_file;

// The whole expected string pins the line order. Title and map come out trimmed, unit names keep
// their case, and a window size of 2 gives area=planetside.
TEST(Scenario, WriterOrderWithOptionsOnAndOff) {
    test::TestBattle b;
    BattleSettings& s = b.ctx.settings;
    s.mapFile = " Arena.map ";
    s.backgroundTitle = "Grass";
    s.windowSize = 2;
    s.positionNode = true;
    s.positionNodeX = 5;
    s.positionNodeY = 6;
    s.iffDisabled = false;       // two-way options off are written late
    s.lastAliveBonus = true;
    s.oneCommandPerClick = true;
    s.shieldOverheatDisabled = false;
    // Slots 1 and 2 stay empty and produce no unit line, so exactly two unit lines appear, in slot
    // order.
    b.ctx.state.battleList[0] = "a.ai";
    b.ctx.state.battleList[3] = "B.ai";
    EXPECT_EQ(scenario_text(b.ctx, "  Duel ", "music entry"),
              "title=Duel\r\nmap=Arena.map\r\ndamage=10\r\nfuel=2500\r\nunit=a.ai\r\nunit=B.ai\r\n"
              "ammo=30\r\nmusic=music entry\r\nlastalivebonus=yes\r\ndisablestrategynode=yes\r\n"
              "positionstrategynodex=5\r\npositionstrategynodey=6\r\nclickcommand=no\r\n"
              "area=planetside\r\niffoff=no\r\nbloodmode=no\r\nclicklimit=0\r\noverheat=30\r\n"
              "flagguns=30\r\nflagfill=350\r\nnodebonus=10\r\nnodefill=0\r\nnodeguns=0\r\n"
              "mapbackbmp=Grass\r\n");
}

TEST(Scenario, LargestWindowHasNoAreaLine) {
    test::TestBattle b;
    b.ctx.settings.windowSize = 3;
    // Window size 3 writes no area line at all, while size 1 writes deepspace.
    EXPECT_EQ(scenario_text(b.ctx, "t", "").find("area="), std::string::npos);
    b.ctx.settings.windowSize = 1;
    EXPECT_NE(scenario_text(b.ctx, "t", "").find("area=deepspace\r\n"), std::string::npos);
}

// The .scn check ignores case, and surrounding spaces are trimmed before it.
TEST(Scenario, FileNameGetsExtensionUnlessItHasOne) {
    EXPECT_EQ(scenario_file_name("duel"), "duel.scn");
    EXPECT_EQ(scenario_file_name("DUEL.SCN"), "DUEL.SCN");
    EXPECT_EQ(scenario_file_name(" x.scn "), "x.scn");
}

TEST(Scenario, RoundTripComesBackLowerCased) {
    test::TestBattle writer;
    std::string folder = make_temp_folder();
    writer.ctx.path = folder;
    writer.ctx.settings.mapFile = "Fortress.MAP";
    writer.ctx.settings.backgroundTitle = "Dark Sand";
    writer.ctx.settings.startFuel = 1234;
    writer.ctx.settings.clickLimit = 700;
    writer.ctx.settings.bloodMode = true;
    writer.ctx.state.battleList[0] = "Progs/Hunter.ai";
    // An empty returned string means the write succeeded; "mixed" is saved as mixed.scn, which the
    // reader then loads by that name.
    ASSERT_EQ(write_scenario(writer.ctx, "Mixed Case", "mixed", ""), "");

    test::TestBattle reader;
    reader.ctx.path = folder;
    // Cleared first, so the true result below can only come from the file's bloodmode line.
    reader.ctx.settings.bloodMode = false;
    ASSERT_TRUE(load_scenario(reader.ctx, "mixed.scn"));
    // Text values are lower-cased on load, so the round trip loses the writer's capitals.
    EXPECT_EQ(reader.ctx.settings.mapFile, "fortress.map");
    EXPECT_EQ(reader.ctx.settings.backgroundTitle, "dark sand");
    EXPECT_EQ(reader.ctx.state.battleList[0], "progs/hunter.ai");
    EXPECT_EQ(reader.ctx.state.unitCount, 1);
    EXPECT_EQ(reader.ctx.settings.startFuel, 1234);
    EXPECT_EQ(reader.ctx.settings.clickLimit, 700);
    EXPECT_TRUE(reader.ctx.settings.bloodMode);
    EXPECT_EQ(reader.ctx.redo, -1);
}

TEST(Scenario, TenUnitsLoadAndAnEleventhIsIgnored) {
    std::string folder = make_temp_folder();
    std::string text = "title=Crowd\r\n";
    // Eleven unit lines, u1.ai to u11.ai; the loader stops taking units once ten slots are filled.
    for (int i = 1; i <= 11; ++i) text += "unit=u" + std::to_string(i) + ".ai\r\n";
    write_file(folder + "/crowd.scn", text);
    test::TestBattle b;
    b.ctx.path = folder;
    ASSERT_TRUE(load_scenario(b.ctx, "crowd.scn"));
    EXPECT_EQ(b.ctx.state.unitCount, 10);
    EXPECT_EQ(b.ctx.state.battleList[9], "u10.ai");
}

TEST(Scenario, OneWayOptionsNeverTurnOff) {
    std::string folder = make_temp_folder();
    // The file has no option lines, and the options set true beforehand must survive; the loader
    // does not clear these when their lines are absent.
    write_file(folder + "/a.scn", "title=A\r\nfuel=100\r\n");
    test::TestBattle b;
    b.ctx.path = folder;
    b.ctx.settings.oneCommandPerClick = true;
    b.ctx.settings.queenDeathEnds = true;
    ASSERT_TRUE(load_scenario(b.ctx, "a.scn"));
    EXPECT_TRUE(b.ctx.settings.oneCommandPerClick);
    EXPECT_TRUE(b.ctx.settings.queenDeathEnds);
}

TEST(Scenario, ShieldOverheatLineAloneSetsOverheatToOne) {
    std::string folder = make_temp_folder();
    // No overheat= line is given, yet the limit still ends at 1.
    write_file(folder + "/a.scn", "title=A\r\nshieldoverheat=no\r\n");
    test::TestBattle b;
    b.ctx.path = folder;
    ASSERT_TRUE(load_scenario(b.ctx, "a.scn"));
    EXPECT_TRUE(b.ctx.settings.shieldOverheatDisabled);
    EXPECT_EQ(b.ctx.settings.overheatLimit, 1);
}

TEST(Scenario, MissingFileEmptiesTheBattleListAndFails) {
    test::TestBattle b;
    b.ctx.path = make_temp_folder();
    b.ctx.state.battleList[0] = "old.ai";
    // The load fails, but the battle list is emptied before it returns false, so a caller cannot
    // count on the old list surviving.
    EXPECT_FALSE(load_scenario(b.ctx, "nothing.scn"));
    EXPECT_TRUE(b.ctx.state.battleList[0].empty());
}

TEST(Scenario, ListingByTitleLineInAnyCase) {
    std::string folder = make_temp_folder();
    write_file(folder + "/b.scn", "TITLE=Zulu\r\n");
    write_file(folder + "/a.SCN", "title=Alpha\r\ntitle=Again\r\n");
    write_file(folder + "/c.scn", "map=x.map\r\n");
    write_file(folder + "/d.txt", "title=Not a scenario\r\n");
    // Only files with a .scn extension in any case count, and each title line, matched in any
    // case, yields one entry. a.SCN gives two entries, c.scn has none and d.txt is skipped, so
    // three entries come back sorted by title.
    auto list = list_scenarios(folder);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].title, "Again");
    EXPECT_EQ(list[1].title, "Alpha");
    EXPECT_EQ(list[2].title, "Zulu");
    EXPECT_EQ(list[2].fileName, "b.scn");
}

}  // namespace
}  // namespace mandibax
