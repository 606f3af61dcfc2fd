#include "base/file_io.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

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
        {"a\rb\n", {"a", "b"}},   // a lone CR ends a line too
        {"a\r\rb", {"a", "", "b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(split_lines(c.text), c.lines) << c.text;
}

// Readers take in only regular files within their bound, never wait on a
// FIFO, and say why they refused.
TEST(FileIo, ReadersRefuseWhatIsNoRegularFileOrTooLarge) {
    std::string folder = test::make_temp_folder();
    test::write_file(folder + "/small.dat", "12345");
    test::write_file(folder + "/big.dat", std::string(2000, 'x'));
    ASSERT_EQ(::mkfifo((folder + "/fifo").c_str(), 0644), 0);
    const struct {
        std::string path;
        const char* reason;   // nullptr: read
    } cases[] = {
        {folder + "/small.dat", nullptr},
        {folder + "/big.dat", "it is too large (2000 bytes; at most 1000)"},
        {folder + "/fifo", "it is not a regular file"},   // no writer: would block for good
        {"/dev/zero", "it is not a regular file"},       // would never end
        {folder, "Is a directory"},
        {folder + "/missing.dat", "No such file or directory"},
    };
    for (const auto& c : cases) {
        std::string reason;
        std::optional<std::string> bytes = read_whole_file(c.path, &reason, 1000);
        EXPECT_EQ(bytes.has_value(), c.reason == nullptr) << c.path;
        if (c.reason) {
            EXPECT_EQ(reason, c.reason) << c.path;
        }
    }
}

// What a writer does with each kind of thing at the target's name.
TEST(FileIo, WritersReplaceOnlyRegularFilesAndWriteDevicesInPlace) {
    std::string folder = test::make_temp_folder();
    std::string error;

    // A device is written, never replaced by a regular file. Root gets a null
    // device of its own, so a fault here cannot replace the machine's.
    std::string device = "/dev/null";
    if (::geteuid() == 0 && ::mknod((folder + "/null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        device = folder + "/null";
    ASSERT_TRUE(write_file_atomically(device, "nothing\r\n", error)) << error;
    struct stat info {};
    ASSERT_EQ(::lstat(device.c_str(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));

    // A FIFO with a reader receives the bytes; one without is refused at once.
    std::string fifo = folder + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_FALSE(write_file_atomically(fifo, "lost", error));
    EXPECT_NE(error.find("no program is reading it"), std::string::npos) << error;
    std::string received;
    std::thread reader([&] {
        int fd = ::open(fifo.c_str(), O_RDONLY);
        char buffer[64];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) received.append(buffer, n);
        ::close(fd);
    });
    bool written = false;
    for (int tries = 0; tries < 500 && !written; ++tries) {
        written = write_file_atomically(fifo, "through the pipe", error);
        if (!written) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    reader.join();
    EXPECT_TRUE(written) << error;
    EXPECT_EQ(received, "through the pipe");
    ASSERT_EQ(::lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));

    // A folder and a link to nothing are refused and stay as they are.
    std::filesystem::create_directory(folder + "/sub");
    EXPECT_FALSE(write_file_atomically(folder + "/sub", "x", error));
    EXPECT_NE(error.find("Is a directory"), std::string::npos) << error;
    std::filesystem::create_symlink(folder + "/nowhere", folder + "/dangling");
    EXPECT_FALSE(write_file_atomically(folder + "/dangling", "x", error));
    EXPECT_TRUE(std::filesystem::is_symlink(folder + "/dangling"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/nowhere"));

    // A link to a regular file: the file it names is replaced, the link stays.
    test::write_file(folder + "/real.txt", "old");
    std::filesystem::create_symlink(folder + "/real.txt", folder + "/link.txt");
    ASSERT_TRUE(write_file_atomically(folder + "/link.txt", "new", error)) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(folder + "/link.txt"));
    EXPECT_EQ(test::read_file(folder + "/real.txt"), "new");

    // Nothing but those entries is left behind.
    EXPECT_EQ(entry_count(folder), device == "/dev/null" ? 5u : 6u);
}

// The temporary file has a short name of its own: the longest names a folder
// allows can still be written, and a mode the player gave the old file stays.
TEST(FileIo, LongestNamesAreWrittenAndTheModeIsKept) {
    std::string folder = test::make_temp_folder();
    std::string path = folder + "/" + std::string(251, 'n') + ".txt";
    std::string error;
    ASSERT_TRUE(write_file_atomically(path, "first", error)) << error;
    ::chmod(path.c_str(), 0600);
    ASSERT_TRUE(write_file_atomically(path, "second", error)) << error;
    EXPECT_EQ(test::read_file(path), "second");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(entry_count(folder), 1u);
}

// The temporary is created exclusively: a link planted at its name is never
// followed, and the sweep at start-up removes only temporaries nobody holds.
TEST(FileIo, TemporariesAreExclusiveAndOnlyStaleOnesAreSwept) {
    std::string folder = test::make_temp_folder();
    std::string held;
    int fd = create_temporary_beside(folder + "/target.txt", held);
    ASSERT_GE(fd, 0);
    std::string name = std::filesystem::path(held).filename().string();
    EXPECT_TRUE(is_temporary_name(name)) << name;
    EXPECT_LE(name.size(), 20u);

    // A second temporary at the same name cannot be made over the first, nor
    // through a link planted there.
    EXPECT_LT(::open(held.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600), 0);
    std::string outside = test::make_temp_folder() + "/victim.txt";
    test::write_file(outside, "the victim");
    std::filesystem::create_directory(folder + "/sub");
    std::string stale = folder + "/sub/.mandibax-abc123.tmp";
    test::write_file(stale, "left by a killed writer");
    std::string planted = folder + "/.mandibax-zzz999.tmp";
    std::filesystem::create_symlink(outside, planted);
    for (const char* keep : {"notes.tmp", ".mandibax-abc.tmp", "mandibax-abc123.tmp"})
        test::write_file(folder + "/" + keep, "the player's");

    sweep_stale_temporaries(folder);
    EXPECT_TRUE(std::filesystem::exists(held));        // still being written
    EXPECT_FALSE(std::filesystem::exists(stale));      // nobody holds it
    EXPECT_TRUE(std::filesystem::is_symlink(planted)); // not ours to remove
    EXPECT_EQ(test::read_file(outside), "the victim");
    for (const char* keep : {"notes.tmp", ".mandibax-abc.tmp", "mandibax-abc123.tmp"})
        EXPECT_TRUE(std::filesystem::exists(folder + "/" + keep)) << keep;
    ::close(fd);
    sweep_stale_temporaries(folder);
    EXPECT_FALSE(std::filesystem::exists(held));
}

}  // namespace
}  // namespace mandibax
