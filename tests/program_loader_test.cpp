/*
 * Checks open_ai, which fills each unit's programLines from the program files named in its slots
 * before a battle. A LoadScreen front end records the participant entries, window captions and
 * progress values that the loader reports, and it can stop the load by clearing state.running at a
 * chosen yield. LoadRig connects the two and sets running to 1 and redo to -1, the state in which
 * open_ai loads. A completed load sets redo to 0 and unitCount to the number of slots loaded; a
 * failure or a cancel leaves both as they were and hides the load screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/cipher.h"
#include "editor/program_file.h"
#include "base/text_format.h"
#include "interpreter/program_loader.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

// Remembers what the load screen was shown; can press Cancel at a yield.
class LoadScreen : public HeadlessFrontEnd {
public:
    // Set by LoadRig before any load; yield writes through it to cancel.
    BattleContext* ctx = nullptr;
    int cancelAtYield = 0;  // 0: never
    std::vector<std::string> participants;
    std::vector<std::string> captions;
    std::vector<int> progress;
    // Starts true, so a test can see open_ai hide the screen at the end.
    bool loadScreenShown = true;

    void addParticipant(const std::string& line) override { participants.push_back(line); }
    void setLabel(LabelId id, const std::string& text) override {
        if (id == LabelId::WindowCaption) captions.push_back(text);
    }
    void setLoadProgress(int value) override { progress.push_back(value); }
    void showLoadScreen(bool visible) override { loadScreenShown = visible; }
    void yield() override {
        // The count is raised before the comparison, so cancelAtYield = 1 cancels at the first
        // yield; clearing running is how pressing Cancel is modelled.
        if (++yields == cancelAtYield) ctx->state.running = 0;
    }
};

struct LoadRig {
    // The context and the screen point at each other; running 1 and redo -1 put open_ai in the
    // state where it loads.
    LoadRig() {
        screen.ctx = &b.ctx;
        b.ctx.frontEnd = &screen;
        b.ctx.state.running = 1;
        b.ctx.redo = -1;
    }
    // Writes through write_program_file, so the file is enciphered and its text gains a final line
    // break.
    std::string program(const std::string& name, const std::string& text) {
        std::string path = folder + "/" + name;
        std::string error;
        EXPECT_TRUE(write_program_file(path, text, error)) << error;
        return path;
    }
    // Writes the bytes as given, for preambles, the numeric form and damaged files.
    std::string file(const std::string& name, const std::string& bytes) {
        test::write_file(folder + "/" + name, bytes);
        return folder + "/" + name;
    }
    void slots(const std::vector<std::string>& paths) {
        // Paths go to slots 1 upward; other slots keep whatever path they had.
        for (size_t k = 0; k < paths.size(); ++k) b.ctx.units[k + 1].programPath = paths[k];
    }
    const std::string& line(int slot, int n) { return b.ctx.units[slot].programLines[n]; }

    test::TestBattle b;
    LoadScreen screen;
    std::string folder = test::make_temp_folder();
};

TEST(Loader, ThreeSlotsLoadLineByLine) {
    LoadRig r;
    r.slots({r.program("a.ai", "name A\r\nmove forward\r\n\r\n; note"),
           r.file("B.AI", "Subject: my bot\r\n\r\n" + program_file_content("turn left")),
           r.program("c.ai", "  scan forward\t")});
    // A line left from an earlier battle must be cleared when slot 2 loads a shorter program.
    r.b.ctx.units[2].programLines[7] = "left over from the last battle";
    open_ai(r.b.ctx);
    EXPECT_EQ(r.b.ctx.state.unitCount, 3);
    EXPECT_EQ(r.b.ctx.redo, 0);
    EXPECT_EQ(r.line(1, 1), "name A");
    EXPECT_EQ(r.line(1, 2), "move forward");
    EXPECT_EQ(r.line(1, 3), "");
    EXPECT_EQ(r.line(1, 4), "; note");
    EXPECT_EQ(r.line(2, 1), "turn left");
    EXPECT_EQ(r.line(2, 7), "");
    // Leading blanks and the tab are kept; the loader does not trim lines.
    EXPECT_EQ(r.line(3, 1), "  scan forward\t");
    // The count is one less than the lines read, as the load screen has
    // always shown it.
    EXPECT_EQ(r.screen.participants,
              (std::vector<std::string>{lower_case(r.folder) + "/a.ai (3 lines)",
                                        lower_case(r.folder) + "/b.ai (0 lines)",
                                        lower_case(r.folder) + "/c.ai (0 lines)"}));
    // Entries show the path lower-cased. Progress moves in ten steps of 10, each followed by a
    // yield, and the caption counts the same steps from 1 to 10.
    EXPECT_EQ(r.screen.progress, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(r.screen.yields, 10);
    ASSERT_FALSE(r.screen.captions.empty());
    EXPECT_EQ(r.screen.captions.front(), "Mandibax - Compiling AI: 1");
    EXPECT_EQ(r.screen.captions.back(), "Mandibax - Compiling AI: 10");
    // The load screen is hidden again once loading ends.
    EXPECT_FALSE(r.screen.loadScreenShown);
}

TEST(Loader, SlotsAfterTheFirstEmptyOneAreNotLoaded) {
    LoadRig r;
    // The blank path in slot 2 ends the list, so only slot 1 is loaded, and slot 3's file is never
    // read.
    r.slots({r.program("a.ai", "turn left"), "   ", r.program("c.ai", "turn right")});
    open_ai(r.b.ctx);
    EXPECT_EQ(r.b.ctx.state.unitCount, 1);
    EXPECT_EQ(r.line(3, 1), "");
    EXPECT_EQ(r.screen.participants.size(), 1u);
}

TEST(Loader, SameFileInTwoSlotsIsCopiedWithTheLastCount) {
    LoadRig r;
    std::string a = r.program("a.ai", "turn left\r\nturn left\r\nturn left");
    r.slots({a, r.program("b.ai", "turn right\r\nturn right"), a});
    open_ai(r.b.ctx);
    EXPECT_EQ(r.b.ctx.state.unitCount, 3);
    // Slot 3 names the same file as slot 1, so its lines are copied from slot 1.
    EXPECT_EQ(r.b.ctx.units[3].programLines, r.b.ctx.units[1].programLines);
    // Slot 3 was not compiled: its entry repeats the count of slot 2.
    ASSERT_EQ(r.screen.participants.size(), 3u);
    EXPECT_EQ(r.screen.participants[0], lower_case(a) + " (2 lines)");
    // Slot 1 read three lines, shown as 2; slot 3 shows 1 because its entry repeats slot 2's count
    // of two lines read.
    EXPECT_EQ(r.screen.participants[2], lower_case(a) + " (1 lines)");
}

TEST(Loader, LinesBeyondTheStoreAllLandOnItsLastLine) {
    LoadRig r;
    std::string text;
    // 2005 numbered lines, more than the store holds.
    for (int n = 1; n <= 2005; ++n) text += "line " + std::to_string(n) + "\r\n";
    // Drops the last CR LF; saving adds one back, so no line is lost on the way.
    text.resize(text.size() - 2);
    r.slots({r.program("long.ai", text)});
    open_ai(r.b.ctx);
    EXPECT_EQ(r.line(1, 1), "line 1");
    EXPECT_EQ(r.line(1, 2001), "line 2001");
    EXPECT_EQ(r.line(1, 2002), "line 2005");
    EXPECT_EQ(r.screen.participants.back(), lower_case(r.folder) + "/long.ai (2004 lines)");
}

TEST(Loader, TextAfterTheLastLineBreakIsLost) {
    LoadRig r;
    // Written by the editor: the last line is kept because saving adds a
    // line break. A cipher without that break loses its last line.
    r.slots({r.program("saved.ai", "turn left\r\nfire weapon"),
           r.file("bare.ai", "<v4ai>\r\n" + encipher("turn left\r\nfire weapon") + "\r\n")});
    open_ai(r.b.ctx);
    EXPECT_EQ(r.line(1, 2), "fire weapon");
    EXPECT_EQ(r.line(2, 1), "turn left");
    EXPECT_EQ(r.line(2, 2), "");
}

TEST(Loader, NumericFormLoadsAndShowsEachLine) {
    LoadRig r;
    // Numeric form with offset 500 and no preamble.
    std::string data = "<start>\r\n" + std::to_string(500 + kLegacyOffsetBase) + "\r\n";
    for (unsigned char c : std::string("turn left\r\nmove forward\r\n"))
        data += std::to_string(500 - c) + " ";
    r.slots({r.file("old.ai", data + "\r\n")});
    open_ai(r.b.ctx);
    EXPECT_EQ(r.line(1, 1), "turn left");
    EXPECT_EQ(r.line(1, 2), "move forward");
    EXPECT_NE(std::find(r.screen.captions.begin(), r.screen.captions.end(), "Mandibax - Compiling AI: 1 line: 2"),
              r.screen.captions.end());
}

TEST(Loader, UnreadableFileStopsTheStartButNotTheGame) {
    LoadRig r;
    std::string tooLong = "<start>\r\n" + std::to_string(100 + kLegacyOffsetBase) + "\r\n";
    // Each group reads as 100 - 87 = 13, so every line adds one CR, more lines than the store
    // takes.
    for (int n = 0; n < 2003; ++n) tooLong += " 87\r\n";  // 2003 CRs
    const struct {
        const char* what;
        std::string path;
    } cases[] = {
        {"missing", r.folder + "/absent.ai"},
        {"no marker", r.file("plain.ai", "move forward\r\n")},
        {"numeric form longer than the store", r.file("huge.ai", tooLong)},
    };
    // Each case gets a fresh rig with a good program in slot 1 ahead of the bad one, so the test
    // shows what a failure part way through leaves behind.
    for (const auto& c : cases) {
        LoadRig fresh;
        // A value no load would give, to show that a failure leaves unitCount alone.
        fresh.b.ctx.state.unitCount = 7;
        fresh.slots({fresh.program("good.ai", "turn left"), c.path});
        open_ai(fresh.b.ctx);
        // Exactly one message, naming the path as it was given in the slot.
        EXPECT_EQ(fresh.screen.messages,
                  std::vector<std::string>{"A.I. File corruption detected or file not found: " + c.path})
            << c.what;
        // Running is cleared, so the battle does not start, and redo stays -1, so the next start
        // tries again; slot 1 keeps the lines it already loaded.
        EXPECT_EQ(fresh.b.ctx.state.running, 0) << c.what;
        EXPECT_EQ(fresh.b.ctx.redo, -1) << c.what;
        EXPECT_EQ(fresh.b.ctx.state.unitCount, 7) << c.what;
        EXPECT_EQ(fresh.line(1, 1), "turn left") << c.what;
        EXPECT_FALSE(fresh.screen.loadScreenShown) << c.what;
    }
}

TEST(Loader, CancelBetweenProgramsLeavesRedoSet) {
    LoadRig r;
    r.b.ctx.state.unitCount = 7;
    // Cancels at the first yield, after slot 1 is loaded.
    r.screen.cancelAtYield = 1;
    r.slots({r.program("a.ai", "turn left"), r.program("b.ai", "turn right")});
    r.b.ctx.units[2].programLines[1] = "kept";
    open_ai(r.b.ctx);
    // Redo stays -1, unitCount keeps its old value, and slot 2 keeps its old line.
    EXPECT_EQ(r.b.ctx.redo, -1);
    EXPECT_EQ(r.b.ctx.state.unitCount, 7);
    EXPECT_EQ(r.line(1, 1), "turn left");
    EXPECT_EQ(r.line(2, 1), "kept");
    // There are no more yields after the cancel.
    EXPECT_EQ(r.screen.yields, 1);
    EXPECT_FALSE(r.screen.loadScreenShown);

    // The next start compiles again.
    r.b.ctx.state.running = 1;
    // With running set again, the same rig loads both slots and redo becomes 0.
    open_ai(r.b.ctx);
    EXPECT_EQ(r.b.ctx.redo, 0);
    EXPECT_EQ(r.b.ctx.state.unitCount, 2);
    EXPECT_EQ(r.line(2, 1), "turn right");
}

// With redo 0, open_ai returns without touching the lines or the count, without any yield, and
// without showing the load screen.
TEST(Loader, NothingIsLoadedWhileRedoIsClear) {
    LoadRig r;
    r.b.ctx.redo = 0;
    r.b.ctx.state.unitCount = 2;
    r.slots({r.program("a.ai", "turn left")});
    r.b.ctx.units[1].programLines[1] = "from the last battle";
    open_ai(r.b.ctx);
    EXPECT_EQ(r.line(1, 1), "from the last battle");
    EXPECT_EQ(r.b.ctx.state.unitCount, 2);
    EXPECT_EQ(r.screen.yields, 0);
    EXPECT_FALSE(r.screen.loadScreenShown);
}

}  // namespace
}  // namespace mandibax
