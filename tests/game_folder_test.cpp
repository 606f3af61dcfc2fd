#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "base/game_folder.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

namespace fs = std::filesystem;

// Runs `attempt` as a user the folder permissions apply to: in a child that
// has given up root when the tests run as root. Answers what it returned.
std::string without_root(const std::function<std::string()>& attempt) {
    if (::geteuid() != 0) return attempt();
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        std::string out = "could not give up root";
        if (::setgid(65534) == 0 && ::setuid(65534) == 0) out = attempt();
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
    return out;
}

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
    std::string folder = parent + "/file/game";  // below a plain file
    EXPECT_EQ(enter_game_folder(folder, {}), "Cannot create the game folder " + folder + ": Not a directory");
}

TEST(GameFolder, CannotCopySaysWhichFileAndWhy) {
    const std::string content = content_folder();
    const std::string folder = test::make_temp_folder();
    ::chmod(folder.c_str(), 0555);
    std::string error = without_root([&] {
        std::string f = folder;
        return enter_game_folder(f, {content});
    });
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(error, "Cannot copy " + content + "/supplied.dat to " + folder +
                         "/supplied.dat: Permission denied");
    EXPECT_FALSE(fs::exists(folder + "/supplied.dat"));
}

TEST(GameFolder, CannotEnterSaysWhy) {
    const std::string folder = test::make_temp_folder();
    ::chmod(folder.c_str(), 0666);  // no search permission
    std::string error = without_root([&] {
        std::string f = folder;
        return enter_game_folder(f, {});
    });
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(error, "Cannot enter the game folder " + folder + ": Permission denied");
}

}  // namespace
}  // namespace mandibax
