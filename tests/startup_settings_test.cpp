/*
 * Checks load_startup_settings against a fresh temporary folder. A missing blob.dat, or one with
 * no table rows, is replaced by the built-in table. A player's table is kept, and any rows it
 * lacks take factory values. settings.dat and LoadList.DAT are read in the same call. The tests
 * also cover restore_factory_table and loadblob on a missing file. Front-end messages show when
 * blob.dat cannot be read or written.
 */
#include <gtest/gtest.h>
#include <filesystem>

#include "settings/settings_file.h"
#include "settings/settings_table.h"
#include "settings/startup_settings.h"
#include "settings/table_file.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

// Two fixed-width rows. As the tests below show, 45 with int0 becomes startAmmo 45, and 80 with
// pcnt becomes damageSet[1] 0.8.
const std::string kPlayerTable =
    "a1        a2        Start                         45        int0      \r\n"
    "d1        d17       Mine %                        80        pcnt      \r\n";

// b is declared before s, so the settings reference binds to a b that already exists; each test
// gets its own empty temporary folder.
struct StartUp : ::testing::Test {
    test::TestBattle b;
    BattleSettings& s = b.ctx.settings;
    StartUp() { b.ctx.path = test::make_temp_folder(); }
    std::string file(const std::string& name) const { return b.ctx.path + "/" + name; }
};

TEST_F(StartUp, MissingTableIsWrittenFromTheBuiltInRows) {
    load_startup_settings(b.ctx);
    EXPECT_EQ(test::read_file(file("blob.dat")), builtin_table_text());
    EXPECT_EQ(s.nodeAmmo, 1);
    EXPECT_EQ(s.nodeFuel, 1);
    EXPECT_FLOAT_EQ(s.damageSet[1], 0.5f);
    EXPECT_TRUE(b.frontEnd.messages.empty());
}

TEST_F(StartUp, PlayersTableIsKeptAndRowsItLacksKeepFactoryValues) {
    test::write_file(file("blob.dat"), kPlayerTable);
    load_startup_settings(b.ctx);
    EXPECT_EQ(test::read_file(file("blob.dat")), kPlayerTable);
    EXPECT_EQ(s.startAmmo, 45);
    EXPECT_FLOAT_EQ(s.damageSet[1], 0.8f);
    EXPECT_EQ(s.nodeFuel, 1);
    EXPECT_EQ(s.pointsSet[10], 300);
}

TEST_F(StartUp, FileWithoutTableRowsIsReplacedByTheBuiltInTable) {
    test::write_file(file("blob.dat"), "not a settings table\r\n");
    load_startup_settings(b.ctx);
    EXPECT_EQ(test::read_file(file("blob.dat")), builtin_table_text());
    EXPECT_EQ(s.startAmmo, 30);
}

TEST_F(StartUp, ReadsOptionsLoadListAndTableTogether) {
    test::write_file(file("settings.dat"), "000000000000000000010000\r\nout.txt\r\ncup.txt\r\n");
    test::write_file(file("LoadList.DAT"), "Default_Map=big.map\r\nDefault_Map_Background_Title=Stars\r\n");
    test::write_file(file("blob.dat"), kPlayerTable);
    // Both are preset to other values so the test can see load_startup_settings reset clickLimit
    // to 0 and redo to -1.
    s.clickLimit = 500;
    b.ctx.redo = 0;
    load_startup_settings(b.ctx);
    EXPECT_EQ(s.windowSize, 1);
    EXPECT_EQ(s.summaryFile, "out.txt");
    EXPECT_EQ(s.mapFile, "big.map");
    EXPECT_EQ(s.backgroundTitle, "Stars");
    EXPECT_EQ(s.startAmmo, 45);
    EXPECT_EQ(s.clickLimit, 0);
    EXPECT_EQ(b.ctx.redo, -1);
    EXPECT_TRUE(b.frontEnd.messages.empty());
}

TEST_F(StartUp, RestoreDefaultsBringsTheFactoryTableBack) {
    test::write_file(file("blob.dat"), kPlayerTable);
    load_startup_settings(b.ctx);
    ASSERT_EQ(s.startAmmo, 45);
    EXPECT_TRUE(restore_factory_table(b.ctx));
    EXPECT_EQ(test::read_file(file("blob.dat")), builtin_table_text());
    EXPECT_EQ(s.startAmmo, 30);
    EXPECT_FLOAT_EQ(s.damageSet[1], 0.5f);
}

TEST_F(StartUp, ReloadOfAMissingTableKeepsTheSettingsAndSaysWhy) {
    load_startup_settings(b.ctx);
    std::filesystem::remove(file("blob.dat"));
    s.startAmmo = 44;
    // loadblob on its own reports the missing file with the system's error text and leaves the
    // current settings as they were.
    EXPECT_FALSE(loadblob(b.ctx));
    EXPECT_EQ(s.startAmmo, 44);
    ASSERT_EQ(b.frontEnd.messages.size(), 1u);
    EXPECT_NE(b.frontEnd.messages[0].find("blob.dat: No such file or directory"), std::string::npos);
}

TEST_F(StartUp, UnwritableFolderStillGivesTheBuiltInSettings) {
    // The lambda runs while the folder cannot be written; its result shows the built-in values
    // still arrive even though blob.dat cannot be created.
    test::Attempt a = test::in_read_only_folder(b.ctx.path, [](BattleContext& ctx) {
        load_startup_settings(ctx);
        return ctx.settings.nodeAmmo == 1 && ctx.settings.damageSet[1] == 0.5f;
    });
    EXPECT_TRUE(a.ok);
    ASSERT_EQ(a.messages.size(), 1u);
    EXPECT_NE(a.messages[0].find("blob.dat: Permission denied"), std::string::npos) << a.messages[0];
    EXPECT_FALSE(std::filesystem::exists(file("blob.dat")));
}

}  // namespace
}  // namespace mandibax
