/*
 * Tests for enter_game_folder and prepare_game_folder. They cover creating a missing game folder,
 * copying supplied content into it and entering it, and the "Cannot …: reason" text each failure
 * returns. Permission failures come from chmod on temporary folders, run through
 * test::without_root, with the mode set back afterwards. Other tests check that the player's
 * entries and symbolic links at supplied names are left as they are, and that leftover temporaries
 * are swept at start-up.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "base/game_folder.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

namespace fs = std::filesystem;

// A content folder with one supplied file, readable by everyone.
std::string content_folder() {
    std::string content = test::make_temp_folder();
    test::write_file(content + "/supplied.dat", "supplied\r\n");
    ::chmod(content.c_str(), 0755);
    ::chmod((content + "/supplied.dat").c_str(), 0644);
    return content;
}

TEST(GameFolder, FillsAMissingFolderAndEntersIt) {
    const std::string content = content_folder();
    std::string folder = test::make_temp_folder() + "/new/game";
    // Entering changes the process's working folder. The old folder is restored before any check,
    // so later tests run from where they started.
    const fs::path before = fs::current_path();
    std::string error = enter_game_folder(folder, {content});
    const fs::path entered = fs::current_path();
    fs::current_path(before);
    EXPECT_EQ(error, "");
    EXPECT_EQ(entered, fs::path(folder));
    EXPECT_EQ(test::read_file(folder + "/supplied.dat"), "supplied\r\n");
}

TEST(GameFolder, CannotCreateSaysWhy) {
    const std::string parent = test::make_temp_folder();
    test::write_file(parent + "/file", "");
    // The system's reason is appended to the message as text.
    std::string folder = parent + "/file/game";  // below a plain file
    EXPECT_EQ(enter_game_folder(folder, {}), "Cannot create the game folder " + folder + ": Not a directory");
}

TEST(GameFolder, CannotCopySaysWhichFileAndWhy) {
    const std::string content = content_folder();
    const std::string folder = test::make_temp_folder();
    ::chmod(folder.c_str(), 0555);
    std::string error = test::without_root([&] {
        std::string f = folder;
        return enter_game_folder(f, {content});
    });
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(error, "Cannot copy " + content + "/supplied.dat to " + folder +
                         "/supplied.dat: Permission denied");
    // A failed copy leaves no partial file behind.
    EXPECT_FALSE(fs::exists(folder + "/supplied.dat"));
}

TEST(GameFolder, CannotEnterSaysWhy) {
    const std::string folder = test::make_temp_folder();
    ::chmod(folder.c_str(), 0666);  // no search permission
    std::string error = test::without_root([&] {
        std::string f = folder;
        return enter_game_folder(f, {});
    });
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(error, "Cannot enter the game folder " + folder + ": Permission denied");
}

// The player's entries of any kind at a supplied file's name stay as they
// are, and copying never follows a link out of the folder.
TEST(GameFolder, ThePlayersEntriesStayAndLinksAreNotFollowed) {
    const std::string content = content_folder();
    fs::create_directory(content + "/maps");
    test::write_file(content + "/maps/arena.map", "supplied map\r\n");
    test::write_file(content + "/other.dat", "other\r\n");
    const std::string outside = test::make_temp_folder();
    std::string folder = test::make_temp_folder();
    // Three obstacles: a dangling link at supplied.dat, a link at maps to a folder outside, and a
    // folder at other.dat. Preparing succeeds, the link's target is never created, the outside
    // folder stays empty, and the folder stays a folder.
    fs::create_symlink(folder + "/gone.dat", folder + "/supplied.dat");   // dangling
    fs::create_symlink(outside, folder + "/maps");                       // a folder elsewhere
    fs::create_directory(folder + "/other.dat");                         // a folder in the way
    std::string error = prepare_game_folder(folder, {content});
    EXPECT_EQ(error, "");
    EXPECT_TRUE(fs::is_symlink(folder + "/supplied.dat"));
    EXPECT_FALSE(fs::exists(folder + "/gone.dat"));
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_TRUE(fs::is_directory(folder + "/other.dat"));
}

// The reason given is the real one, whatever stands at the folder's name.
TEST(GameFolder, CannotCreateGivesTheRealReason) {
    const std::string parent = test::make_temp_folder();
    test::write_file(parent + "/plain", "");
    fs::create_symlink(parent + "/nowhere", parent + "/dangling");
    // A plain file at the name, a plain file as the parent, and a dangling link. Only the last
    // gets a worded reason of its own rather than the system's text.
    const struct {
        std::string folder;
        const char* reason;
    } cases[] = {
        {parent + "/plain", "Not a directory"},
        {parent + "/plain/game", "Not a directory"},
        {parent + "/dangling", "it is a symbolic link to nothing"},
    };
    for (const auto& c : cases) {
        std::string folder = c.folder;
        EXPECT_EQ(enter_game_folder(folder, {}), "Cannot create the game folder " + c.folder + ": " + c.reason);
    }
}

// Start-up removes what killed writers left behind, and only that.
TEST(GameFolder, StartUpSweepsStaleTemporaries) {
    std::string folder = test::make_temp_folder();
    // A file named like the game's temporaries is removed, while the player's own file beside it
    // stays.
    test::write_file(folder + "/.mandibax-Ab3dE9.tmp", "half a summary");
    test::write_file(folder + "/summary.txt", "the player's");
    EXPECT_EQ(prepare_game_folder(folder, {}), "");
    EXPECT_FALSE(fs::exists(folder + "/.mandibax-Ab3dE9.tmp"));
    EXPECT_TRUE(fs::exists(folder + "/summary.txt"));
}

}  // namespace
}  // namespace mandibax
