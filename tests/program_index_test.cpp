#include <gtest/gtest.h>

#include <string>

#include "interpreter/flow_control.h"
#include "interpreter/line_fetch.h"
#include "interpreter/text_bounds.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

// The label index is made from the lines once; every edit after that must
// show in the next look-up.
TEST(ProgramIndex, LabelsFollowEveryEdit) {
    test::TestBattle b;
    b.useSlots(1);
    Unit& u = b.ctx.units[1];
    u.programLines[1] = "x";
    u.programLines[2] = "y";
    EXPECT_EQ(find_label(u, "loop"), 0);
    u.programLines[2] = "loop:";
    EXPECT_EQ(find_label(u, "loop"), 2);
    u.programLines[1] = " LOOP: ";
    EXPECT_EQ(find_label(u, "Loop"), 1);
    u.programLines[1].clear();
    EXPECT_EQ(find_label(u, "loop"), 2);
    // A line too long to run is never a label.
    u.programLines[2] = std::string(kMaxLineText, ' ') + "loop:";
    EXPECT_EQ(find_label(u, "loop"), 0);

    // A copy keeps the text, not the index of the lines it came from.
    u.programLines[3] = "hunt:";
    ASSERT_EQ(find_label(u, "hunt"), 3);
    Unit& other = b.ctx.units[2];
    other.programLines = u.programLines;
    u.programLines[3].clear();
    EXPECT_EQ(find_label(u, "hunt"), 0);
    EXPECT_EQ(find_label(other, "hunt"), 3);
    u.programLines.clear_all();
    other.programLines = u.programLines;
    EXPECT_EQ(find_label(other, "hunt"), 0);
}

// Short label lists are searched one by one, long ones by hash: either way
// the first line of a name wins, whatever the case, and a near name is no match.
TEST(ProgramIndex, LabelsAreFoundInShortAndLongPrograms) {
    for (int count : {1, 15, 16, 17, 40}) {
        SCOPED_TRACE(std::to_string(count) + " labels");
        test::TestBattle b;
        b.useSlots(1);
        Unit& u = b.ctx.units[1];
        for (int k = 0; k < count; ++k) u.programLines[2 * k + 1] = "Label" + std::to_string(k) + ":";
        u.programLines[2 * count + 1] = "label0:";  // a second line of the first name
        for (int k = 0; k < count; ++k) EXPECT_EQ(find_label(u, " LABEL" + std::to_string(k) + " "), 2 * k + 1);
        EXPECT_EQ(find_label(u, "label"), 0);
        EXPECT_EQ(find_label(u, "label0x"), 0);
        EXPECT_EQ(find_label(u, std::to_string(count)), 0);
    }
}

// The fetch lands on the next line to run as the lines stand, not as they
// stood when the program last ran. The unit is dead, so the dispatcher
// leaves its line number where the fetch put it.
TEST(ProgramIndex, FetchFollowsLinesWrittenAndCleared) {
    test::TestBattle b;
    b.useSlots(1);
    b.ctx.state.currentUnit = 1;
    b.ctx.settings.oneCommandPerClick = true;
    b.ctx.compiledLines = false;  // the dispatcher's text names the line fetched
    Unit& u = b.ctx.units[1];
    u.dead = 1;
    u.programLines[1] = "beep";
    auto runFrom = [&](int n) {
        u.lineNumber = static_cast<int16_t>(n);
        read_code(b.ctx);
        return b.ctx.state.currentLine + " @" + std::to_string(u.lineNumber);
    };
    EXPECT_EQ(runFrom(2), "beep @1");  // nothing after line 1: the program wraps
    u.programLines[1500] = "Turn Left";
    EXPECT_EQ(runFrom(2), "turn left @1500");
    u.programLines[700] = "; a comment";
    EXPECT_EQ(runFrom(2), "turn left @1500");
    u.programLines[1500].clear();
    EXPECT_EQ(runFrom(2), "beep @1");
    u.programLines[1].clear();
    EXPECT_EQ(runFrom(2), "beep @4");  // no line to run: the walk wraps once and the turn passes
}

}  // namespace
}  // namespace mandibax
