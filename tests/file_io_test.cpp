#include "base/file_io.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "editor/program_file.h"
#include "engine/summary_file.h"
#include "maps/map_file.h"
#include "settings/settings_file.h"
#include "settings/table_file.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

// Entries of a folder, to see that a failed write left no temporary file.
size_t entry_count(const std::string& folder) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
    return n;
}

// Shows a writer's error the way the callers of these writers do.
bool told(BattleContext& ctx, bool ok, const std::string& error) {
    if (!ok) ctx.fe().messageBox(error);
    return ok;
}

TEST(FailedSave, LeavesTheOldFileWholeAndSaysWhichAndWhy) {
    struct Case {
        std::string file;
        std::function<bool(BattleContext&)> attempt;
    };
    const Case cases[] = {
        {"settings.dat", [](BattleContext& ctx) { return savesettings(ctx); }},
        {"blob.dat", [](BattleContext& ctx) { return restore_factory_table(ctx); }},
        {"summary.txt",
         [](BattleContext& ctx) {
             ctx.state.summary = "a new summary";
             return save_summary(ctx);
         }},
        {"arena.map",
         [](BattleContext& ctx) {
             std::string error = write_map_file(ctx.path + "/arena.map", blank_map_cells());
             return told(ctx, error.empty(), error);
         }},
        {"prog.ai",
         [](BattleContext& ctx) {
             std::string error;
             bool ok = write_program_file(ctx.path + "/prog.ai", "name New\r\n", error);
             return told(ctx, ok, error);
         }},
        {"contest.txt",
         [](BattleContext& ctx) {
             std::string error;
             bool ok = append_file_atomically(ctx.path + "/contest.txt", "one more battle\r\n", error);
             return told(ctx, ok, error);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string folder = test::make_temp_folder();
        std::string path = folder + "/" + c.file;
        const std::string oldBytes = "the player's old " + c.file + "\r\n";
        test::write_file(path, oldBytes);
        test::Attempt a = test::in_read_only_folder(folder, c.attempt);
        EXPECT_FALSE(a.ok);
        ASSERT_EQ(a.messages.size(), 1u);
        EXPECT_NE(a.messages[0].find(path + ": Permission denied"), std::string::npos) << a.messages[0];
        EXPECT_EQ(test::read_file(path), oldBytes);
        EXPECT_EQ(entry_count(folder), 1u);
    }
}

TEST(FileIo, WriteReplacesAndAppendGrowsTheFile) {
    std::string path = test::make_temp_folder() + "/contest.txt";
    std::string error;
    ASSERT_TRUE(append_file_atomically(path, "first\r\n", error)) << error;
    ASSERT_TRUE(append_file_atomically(path, "second\r\n", error)) << error;
    EXPECT_EQ(read_whole_file(path), "first\r\nsecond\r\n");
    ASSERT_TRUE(write_file_atomically(path, "only\r\n", error)) << error;
    EXPECT_EQ(read_whole_file(path), "only\r\n");
}

TEST(FileIo, AFolderOrAMissingFileIsNotReadAndTheReasonIsGiven) {
    std::string folder = test::make_temp_folder();
    for (const std::string& path : {folder, folder + "/missing.dat"}) {
        std::string reason;
        EXPECT_FALSE(read_whole_file(path, &reason)) << path;
        EXPECT_FALSE(reason.empty()) << path;
    }
    // Appending to something that exists but cannot be read would lose it.
    std::string error;
    EXPECT_FALSE(append_file_atomically(folder, "x", error));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(FileIo, SplitLines) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\n\r\n", {"a", ""}},
        {"\r\n", {""}},
        {"a\rb\n", {"a\rb"}},
    };
    for (const Case& c : cases) EXPECT_EQ(split_lines(c.text), c.lines) << c.text;
}

}  // namespace
}  // namespace mandibax
