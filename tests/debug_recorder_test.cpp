/*
 * Tests record_debug, the debug_on and debug_off commands, and the debug overlay on a three-slot
 * TestBattle whose settings mark unit 2. A record is kept only for the marked unit while its
 * debugOn flag is set. It is laid out in fixed columns of clicks, ticks and the previous line
 * number, and it is dropped when it would say nothing useful.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/text_format.h"
#include "base/debug_trace.h"
#include "interpreter/debug_commands.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

using test::TestBattle;

// Column header the buffer holds before any record. Each record line ends in CR LF like it.
constexpr const char* kHeader = "CLICK  SC LINE COMMAND\r\n";

class DebugRecorder : public ::testing::Test {
protected:
    void SetUp() override {
        b.ctx.settings.debugMarked = true;
        b.ctx.settings.markedUnit = 2;
        b.useSlots(3);
        // Slot setup leaves the header in the buffer, which is why records() can cut it off by its
        // length.
        ASSERT_EQ(b.ctx.debugBuffer, kHeader);
        b.ctx.state.currentLine = "move forward";
    }
    // Makes the given slot the current unit; whether that slot is the marked one decides if its
    // records are kept.
    void as(int slot) { b.ctx.state.currentUnit = static_cast<int16_t>(slot); }
    std::string records() { return b.ctx.debugBuffer.substr(std::string(kHeader).size()); }

    TestBattle b;
};

// Unit 1 is not marked, so its debug_on and its record vanish. Unit 2's record before debug_on is
// dropped, and so is the message of its first debug_on. The second debug_on, made while tracing is
// on, leaves its message after "traced".
TEST_F(DebugRecorder, OnlyTheMarkedUnitRecordsAndOnlyAfterDebugOn) {
    as(1);
    debug_on(b.ctx);
    record_debug(b.ctx, "from unit 1");
    as(2);
    record_debug(b.ctx, "before debug on");
    debug_on(b.ctx);  // its own record comes before tracing starts
    EXPECT_EQ(b.ctx.units[2].debugOn, 1);
    EXPECT_EQ(records(), "");
    EXPECT_TRUE(debug_wanted(b.ctx));

    record_debug(b.ctx, "traced");
    debug_on(b.ctx);  // tracing already on: now it is kept
    debug_off(b.ctx);
    EXPECT_FALSE(debug_wanted(b.ctx));
    record_debug(b.ctx, "after debug off");

    const std::string name = b.ctx.units[2].name;
    EXPECT_EQ(records(), "0      0   0   traced\r\n"
                         "0      0   0   Debug mode on for " + name + "\r\n");
}

TEST_F(DebugRecorder, RecordLayout) {
    as(2);
    b.ctx.units[2].debugOn = 1;
    struct Case {
        int32_t clicks;
        int16_t ticks;
        int16_t lineNumber;  // the next line; the record shows the one before
        const char* record;
    };
    const Case cases[] = {
        {12, 3, 8, "12     3   7   msg\r\n"},
        {0, 10, 1, "0      10  0   msg\r\n"},
        {123456, 0, 0, "123456 0  -1   msg\r\n"},
        {5, 9, 12346, "5      9   123 msg\r\n"},  // the line field is cut to four
    };
    for (const Case& c : cases) {
        b.ctx.debugBuffer.clear();
        // The click column is read back from the label text, so the label is built with
        // click_label_text. A bare "Click: " shows as 0, as the last check confirms.
        b.ctx.state.clickLabel = click_label_text(c.clicks);
        b.ctx.state.ticksUsed = c.ticks;
        b.ctx.units[2].lineNumber = c.lineNumber;
        record_debug(b.ctx, "msg");
        EXPECT_EQ(b.ctx.debugBuffer, c.record) << c.clicks;
    }
    b.ctx.debugBuffer.clear();
    b.ctx.state.clickLabel = "Click: ";
    b.ctx.state.ticksUsed = 0;
    b.ctx.units[2].lineNumber = 8;
    record_debug(b.ctx, "msg");
    EXPECT_EQ(b.ctx.debugBuffer, "0      0   7   msg\r\n");
}

// A record is dropped in two cases. One is when the current line, trimmed and compared without
// case, opens a block by ending in "then". The other is when the message is only the condition-met
// prefix, even with spaces around it.
TEST_F(DebugRecorder, BlockOpeningLinesAndEmptyConditionsAreFiltered) {
    as(2);
    b.ctx.units[2].debugOn = 1;
    struct Case {
        const char* line;
        const char* message;
        bool kept;
    };
    const Case cases[] = {
        {"if shield is up then", ">>> condition met executing command: ", false},
        {"if shield is up then", "??? Unrecognized command ??? >>> x", false},
        {"  If Shield Is Up THEN  ", "anything", false},
        {"raise shield", ">>> condition met executing command: ", false},
        {"raise shield", "  >>> condition met executing command:", false},
        {"raise shield", ">>> condition met executing command: raise shield", true},
        {"then", "short line", true},          // not longer than four characters
        {"if shield is up then raise shield", "inside a block", true},
    };
    for (const Case& c : cases) {
        b.ctx.debugBuffer.clear();
        b.ctx.state.currentLine = c.line;
        record_debug(b.ctx, c.message);
        EXPECT_EQ(!b.ctx.debugBuffer.empty(), c.kept) << c.line << " | " << c.message;
    }
}

// The fit check counts the new record. "fits" fills the buffer exactly. The next record, which
// would overflow it, replaces the whole contents with the flushed notice and is lost. Records
// after that append behind the notice.
TEST_F(DebugRecorder, FullBufferIsFlushedAndTheRecordLost) {
    as(2);
    b.ctx.units[2].debugOn = 1;
    b.ctx.debugBuffer.assign(kDebugBufferCapacity - 21, 'x');
    record_debug(b.ctx, "fits");  // 21 characters with its fields
    EXPECT_EQ(b.ctx.debugBuffer.size(), kDebugBufferCapacity);
    record_debug(b.ctx, "does not fit");
    EXPECT_EQ(b.ctx.debugBuffer, std::string(kDebugBufferFlushed) + "\r\n");
    record_debug(b.ctx, "next");
    EXPECT_EQ(b.ctx.debugBuffer,
              std::string(kDebugBufferFlushed) + "\r\n" + "0      0   0   next\r\n");
}

// Front end that keeps a string copy of every overlay it is sent, so the test can inspect them
// after each call.
class OverlayFrontEnd : public HeadlessFrontEnd {
public:
    struct Seen {
        std::string command, routine, shield, scan;
        int random;
    };
    void debugOverlay(const DebugOverlay& v) override {
        seen.push_back({std::string(v.command), std::string(v.routine), std::string(v.shield),
                        std::string(v.scan), v.random});
    }
    std::vector<Seen> seen;
};

// Unit 1 is not marked, so nothing is sent. For unit 2, a label line passes itself as the routine
// while other lines pass an empty routine, and shield shows as on or off. Clearing debugMarked
// stops updates altogether.
TEST_F(DebugRecorder, OverlayShowsTheMarkedUnitOnly) {
    OverlayFrontEnd fe;
    b.ctx.frontEnd = &fe;
    b.ctx.units[2].randomValue = 3;
    b.ctx.units[2].shield = 1;
    b.ctx.units[2].lastScan = "enemy";
    as(1);
    update_debug_overlay(b.ctx);
    EXPECT_TRUE(fe.seen.empty());

    as(2);
    b.ctx.state.currentLine = "start:";
    update_debug_overlay(b.ctx);
    b.ctx.state.currentLine = "move forward";
    b.ctx.units[2].shield = 0;
    update_debug_overlay(b.ctx);
    ASSERT_EQ(fe.seen.size(), 2u);
    EXPECT_EQ(fe.seen[0].command, "start:");
    EXPECT_EQ(fe.seen[0].routine, "start:");
    EXPECT_EQ(fe.seen[0].shield, "on");
    EXPECT_EQ(fe.seen[0].random, 3);
    EXPECT_EQ(fe.seen[0].scan, "enemy");
    EXPECT_EQ(fe.seen[1].command, "move forward");
    EXPECT_EQ(fe.seen[1].routine, "") << "no label passed: the overlay keeps its routine";
    EXPECT_EQ(fe.seen[1].shield, "off");

    b.ctx.settings.debugMarked = false;
    update_debug_overlay(b.ctx);
    EXPECT_EQ(fe.seen.size(), 2u);
}

}  // namespace
}  // namespace mandibax
