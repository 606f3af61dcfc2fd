#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "settings/settings_file.h"
#include "settings/settings_table.h"
#include "settings/startup_settings.h"
#include "settings/table_file.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

const std::string kPlayerTable =
    "a1        a2        Start                         45        int0      \r\n"
    "d1        d17       Mine %                        80        pcnt      \r\n";

struct StartUp : ::testing::Test {
    test::TestBattle b;
    BattleSettings& s = b.ctx.settings;
    StartUp() { b.ctx.path = test::makeTempFolder(); }
    std::string file(const std::string& name) const { return b.ctx.path + "/" + name; }
};

TEST_F(StartUp, MissingTableIsWrittenFromTheBuiltInRows) {
    load_startup_settings(b.ctx);
    EXPECT_EQ(test::readFile(file("blob.dat")), builtin_table_text());
    EXPECT_EQ(s.nodeAmmo, 1);
    EXPECT_EQ(s.nodeFuel, 1);
    EXPECT_FLOAT_EQ(s.damageSet[1], 0.5f);
    EXPECT_TRUE(b.frontEnd.messages.empty());
}

TEST_F(StartUp, PlayersTableIsKeptAndRowsItLacksKeepFactoryValues) {
    test::writeFile(file("blob.dat"), kPlayerTable);
    load_startup_settings(b.ctx);
    EXPECT_EQ(test::readFile(file("blob.dat")), kPlayerTable);
    EXPECT_EQ(s.startAmmo, 45);
    EXPECT_FLOAT_EQ(s.damageSet[1], 0.8f);
    EXPECT_EQ(s.nodeFuel, 1);
    EXPECT_EQ(s.pointsSet[10], 300);
}

TEST_F(StartUp, FileWithoutTableRowsIsReplacedByTheBuiltInTable) {
    test::writeFile(file("blob.dat"), "not a settings table\r\n");
    load_startup_settings(b.ctx);
    EXPECT_EQ(test::readFile(file("blob.dat")), builtin_table_text());
    EXPECT_EQ(s.startAmmo, 30);
}

TEST_F(StartUp, ReadsOptionsLoadListAndTableTogether) {
    test::writeFile(file("settings.dat"), "000000000000000000010000\r\nout.txt\r\ncup.txt\r\n");
    test::writeFile(file("LoadList.DAT"), "Default_Map=big.map\r\nDefault_Map_Background_Title=Stars\r\n");
    test::writeFile(file("blob.dat"), kPlayerTable);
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
    test::writeFile(file("blob.dat"), kPlayerTable);
    load_startup_settings(b.ctx);
    ASSERT_EQ(s.startAmmo, 45);
    EXPECT_TRUE(restore_factory_table(b.ctx));
    EXPECT_EQ(test::readFile(file("blob.dat")), builtin_table_text());
    EXPECT_EQ(s.startAmmo, 30);
    EXPECT_FLOAT_EQ(s.damageSet[1], 0.5f);
}

TEST_F(StartUp, ReloadOfAMissingTableKeepsTheSettingsAndSaysWhy) {
    load_startup_settings(b.ctx);
    std::filesystem::remove(file("blob.dat"));
    s.startAmmo = 44;
    EXPECT_FALSE(loadblob(b.ctx));
    EXPECT_EQ(s.startAmmo, 44);
    ASSERT_EQ(b.frontEnd.messages.size(), 1u);
    EXPECT_NE(b.frontEnd.messages[0].find("blob.dat: No such file or directory"), std::string::npos);
}

// What an attempt in a read-only folder reported.
struct Attempt {
    bool ok = false;
    std::vector<std::string> messages;
};

// Runs `attempt` on a context whose game folder is read-only to it. Root may
// write anywhere, so under root the attempt runs in a child process that has
// given up root; the outcome comes back through a pipe.
Attempt inReadOnlyFolder(const std::string& folder,
                         const std::function<bool(BattleContext&)>& attempt) {
    ::chmod(folder.c_str(), 0555);
    auto run = [&] {
        test::TestBattle t;
        t.ctx.path = folder;
        Attempt a;
        a.ok = attempt(t.ctx);
        a.messages = t.frontEnd.messages;
        return a;
    };
    Attempt result;
    if (::geteuid() != 0) {
        result = run();
    } else {
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            std::string out = "S";
            if (::setgid(65534) == 0 && ::setuid(65534) == 0) {
                Attempt a = run();
                out = a.ok ? "1" : "0";
                for (const std::string& m : a.messages) out += m + "\n";
            }
            ssize_t written = ::write(fds[1], out.data(), out.size());
            ::_exit(written == static_cast<ssize_t>(out.size()) ? 0 : 1);
        }
        ::close(fds[1]);
        std::string out;
        char buffer[512];
        for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, n);
        ::close(fds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_FALSE(out.empty() || out[0] == 'S') << "could not give up root";
        result.ok = !out.empty() && out[0] == '1';
        for (size_t start = 1, end; start < out.size(); start = end + 1) {
            end = out.find('\n', start);
            result.messages.push_back(out.substr(start, end - start));
        }
    }
    ::chmod(folder.c_str(), 0755);
    return result;
}

TEST_F(StartUp, FailedWritesLeaveTheOldFileWholeAndSayWhichAndWhy) {
    struct Case {
        std::string file;
        std::string oldBytes;
        std::function<bool(BattleContext&)> attempt;
    };
    const Case cases[] = {
        {"settings.dat", "111111111111111111111111\r\nold.txt\r\nold2.txt\r\n",
         [](BattleContext& ctx) { return savesettings(ctx); }},
        {"blob.dat", kPlayerTable, [](BattleContext& ctx) { return restore_factory_table(ctx); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        test::writeFile(file(c.file), c.oldBytes);
        Attempt a = inReadOnlyFolder(b.ctx.path, c.attempt);
        EXPECT_FALSE(a.ok);
        ASSERT_EQ(a.messages.size(), 1u);
        EXPECT_NE(a.messages[0].find(file(c.file) + ": Permission denied"), std::string::npos)
            << a.messages[0];
        EXPECT_EQ(test::readFile(file(c.file)), c.oldBytes);
        EXPECT_FALSE(std::filesystem::exists(file(c.file) + ".new"));
    }
}

TEST_F(StartUp, UnwritableFolderStillGivesTheBuiltInSettings) {
    Attempt a = inReadOnlyFolder(b.ctx.path, [](BattleContext& ctx) {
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
