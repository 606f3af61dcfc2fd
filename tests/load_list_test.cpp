/*
 * Checks that load-list text sets context fields, both through read_load_list_lines on in-memory
 * lines and through read_load_list on a loadlist.dat written into a temporary folder. Table cases
 * start from defaultMap "kept.map", so a line the reader ignores shows up as that value.
 */
#include <gtest/gtest.h>

#include "settings/load_list.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

TEST(LoadList, KeysAnywhereInTheLineValueAfterTheKeysLength) {
    struct Case {
        std::vector<std::string> lines;
        std::string defaultMap;
    };
    // In "  Default_Map=arena.map" the key is found at offset 2, but the value is cut from offset
    // 12, the length of "Default_Map=", counted from the line's start, which gives "p=arena.map".
    // Values are trimmed, the last matching line wins, and the key's case must match.
    const Case cases[] = {
        {{"Default_Map=arena.map"}, "arena.map"},
        {{"  Default_Map=arena.map"}, "p=arena.map"},
        {{"Default_Map=  spaced.map  "}, "spaced.map"},
        {{"Default_Map=one.map", "Default_Map=two.map"}, "two.map"},
        {{"Default_Map_Background=x.bmp"}, "kept.map"},
        {{"default_map=lower.map"}, "kept.map"},
    };
    for (const Case& c : cases) {
        LoadList list;
        list.defaultMap = "kept.map";
        read_load_list_lines(c.lines, list);
        EXPECT_EQ(list.defaultMap, c.defaultMap) << c.lines.front();
    }
}

TEST(LoadList, MasterPasswordSettingKeepsItsDefaultUnlessTheFileSetsIt) {
    test::TestBattle b;
    b.ctx.path = test::make_temp_folder();
    test::write_file(b.ctx.path + "/loadlist.dat", "Default_Map=a.map\r\n");
    read_load_list(b.ctx);
    EXPECT_EQ(b.ctx.masterPassword, "swarm");
    // An empty value replaces the default, which a missing key does not do.
    test::write_file(b.ctx.path + "/loadlist.dat", "Master_Password=\r\n");
    read_load_list(b.ctx);
    EXPECT_EQ(b.ctx.masterPassword, "");
}

TEST(LoadList, FileFillsMapBackgroundAndMusic) {
    test::TestBattle b;
    b.ctx.path = test::make_temp_folder();
    b.ctx.settings.backgroundTitle = "as before";
    test::write_file(b.ctx.path + "/loadlist.dat",
                    "Title_Screen_Music_Play=title.mid\r\n"
                    "Default_Map=default.map\r\n"
                    "Default_Map_Background=stars.bmp\r\n");
    read_load_list(b.ctx);
    EXPECT_EQ(b.ctx.settings.mapFile, "default.map");
    EXPECT_EQ(b.ctx.mapBackground, "stars.bmp");
    EXPECT_EQ(b.ctx.titleMusic, "title.mid");
    EXPECT_EQ(b.ctx.state.musicFile, "title.mid");
    EXPECT_EQ(b.ctx.settings.backgroundTitle, "as before");
}

}  // namespace
}  // namespace mandibax
