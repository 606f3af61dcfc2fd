/*
 * Builds the shared fixtures for the core tests: a battle context wired to a headless front end
 * with a fixed seed, fresh temporary folders, whole-file reads and writes, and a way to run a
 * check under folder permissions. in_read_only_folder builds on without_root: it locks the folder,
 * runs the attempt (in a forked child when running as root), restores the mode, then parses the
 * text that came back into an Attempt.
 */
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/click_loop.h"
#include "base/game_folder.h"
#include "settings/startup_settings.h"

namespace mandibax::test {

// The front end is wired in before anything runs, so messages collect in frontEnd.messages, and
// the fixed seed makes random draws repeat from run to run.
TestBattle::TestBattle() {
    ctx.frontEnd = &frontEnd;
    ctx.random.setFixedSeed(12345);
}

void TestBattle::useSlots(int n) {
    ctx.state.unitCount = static_cast<int16_t>(n);
    // Slots count from 1, so n of 3 names unit1.ai, unit2.ai and unit3.ai before initialise_battle
    // runs on them.
    for (int s = 1; s <= n; ++s) ctx.units[s].programPath = "unit" + std::to_string(s) + ".ai";
    initialise_battle(ctx);
}

std::string make_temp_folder() {
    namespace fs = std::filesystem;
    // The process id plus a per-process counter keeps folders apart across processes and across
    // calls; the second call in process 4000 gives mandibax-test-4000-2.
    static int counter = 0;
    fs::path p = fs::temp_directory_path() /
                 ("mandibax-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // A leftover from an earlier process with the same id is removed first, so the folder always
    // starts empty.
    fs::remove_all(p);
    fs::create_directories(p);
    return p.string();
}

std::string make_supplied_folder() {
    std::string folder = make_temp_folder();
    prepare_game_folder(folder, {MANDIBAX_BUILD_CONTENT_DIR, MANDIBAX_SOURCE_DIR "/content"});
    return folder;
}

void load_startup(BattleContext& ctx, const std::string& folder) {
    ctx.path = folder;
    load_startup_settings(ctx);
}

std::string read_file(const std::string& path) {
    // A file that cannot be opened reads as an empty string, which tests use to check that nothing
    // was written.
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void write_file(const std::string& path, const std::string& bytes) {
    // Binary mode writes the bytes unchanged, so \r\n line ends stay as given.
    std::ofstream f(path, std::ios::binary);
    f << bytes;
}

std::string without_root(const std::function<std::string()>& attempt) {
    // A non-root user is already bound by folder permissions, so the attempt runs in this process.
    if (::geteuid() != 0) return attempt();
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        // The failure note is replaced only when both ids are dropped; the group goes first
        // because after setuid the process could no longer change it.
        std::string out = "could not give up root";
        if (::setgid(65534) == 0 && ::setuid(65534) == 0) out = attempt();
        // The exit code tells the parent whether the whole text went through the pipe.
        ssize_t written = ::write(fds[1], out.data(), out.size());
        ::_exit(written == static_cast<ssize_t>(out.size()) ? 0 : 1);
    }
    ::close(fds[1]);
    std::string out;
    char buffer[512];
    // The read loop ends only when the child's write end closes at exit, which is why the parent
    // closed its own copy first.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, n);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child that could not drop root still exits 0, so that case shows up as the failure note in
    // the returned text.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return out;
}

Attempt in_read_only_folder(const std::string& folder,
                         const std::function<bool(BattleContext&)>& attempt) {
    ::chmod(folder.c_str(), 0555);
    // The outcome as text, so that it crosses from a child: "1" or "0", then
    // each message on a line of its own.
    std::string out = without_root([&] {
        // A fresh TestBattle per attempt means the messages come only from this attempt.
        TestBattle t;
        t.ctx.path = folder;
        std::string text = attempt(t.ctx) ? "1" : "0";
        for (const std::string& m : t.frontEnd.messages) text += m + "\n";
        return text;
    });
    ::chmod(folder.c_str(), 0755);
    Attempt result;
    EXPECT_TRUE(!out.empty() && (out[0] == '0' || out[0] == '1')) << out;
    result.ok = !out.empty() && out[0] == '1';
    // For "1a\nb\n" this gives ok true and messages a and b; the loop stops once start passes the
    // last newline.
    for (size_t start = 1, end; start < out.size(); start = end + 1) {
        end = out.find('\n', start);
        result.messages.push_back(out.substr(start, end - start));
    }
    return result;
}

}  // namespace mandibax::test
