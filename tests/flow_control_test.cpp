#include "interpreter/flow_control.h"

#include <gtest/gtest.h>

#include "tests/dispatch_fixture.h"

namespace mandibax {
namespace {

using test::DispatchBattle;

TEST(Labels, AreFoundByTrimmedLowerCaseNameUpToLine2000) {
    struct Case {
        int line;
        const char* stored;
        const char* label;
        int found;
    } cases[] = {
        {5, "hunt:", "hunt", 5},       {5, "  Hunt:  ", "hunt", 5},
        {5, "hunt :", "hunt", 0},   // a blank before the colon
        {5, "\thunt:", "hunt", 0},  // tabs are not trimmed
        {5, "hunt:\t", "hunt", 0},     {5, "hunting:", "hunt", 0},
        {2000, "hunt:", "hunt", 2000}, {2001, "hunt:", "hunt", 0},
    };
    for (const Case& c : cases) {
        DispatchBattle b;
        b.unit().programLines[c.line] = c.stored;
        EXPECT_EQ(find_label(b.unit(), c.label), c.found) << c.stored << " at " << c.line;
    }
}

TEST(Labels, TheFirstOfTwoEqualLabelsCounts) {
    DispatchBattle b;
    b.program({"x", "loop:", "y", "loop:"});
    EXPECT_EQ(find_label(b.unit(), "loop"), 2);
}

TEST(Goto, JumpsToTheLabelLineItself) {
    DispatchBattle b;
    b.program({"goto loop", "raise shield", "loop:"});
    b.run("goto loop");
    EXPECT_EQ(b.unit().lineNumber, 3);
}

TEST(Goto, AMissingLabelEndsTheDispatchSilently) {
    for (const char* stored : {"loop :", "\tloop:"}) {
        DispatchBattle b;
        b.trace();
        b.program({"goto loop", "raise shield"});
        b.unit().programLines[2001] = "loop:";
        b.unit().programLines[7] = stored;
        b.ctx.state.redrawRequest = 1;
        b.run("goto loop");
        EXPECT_EQ(b.unit().lineNumber, 2) << stored;
        EXPECT_EQ(b.ctx.state.debugLine, "") << stored;
        EXPECT_EQ(b.ctx.state.redrawRequest, 1) << stored;  // nothing after the goto ran
    }
}

TEST(Gosub, ReturnsToTheLineAfterTheCall) {
    DispatchBattle b;
    b.trace();
    b.program({"gosub turn", "lay mines on", "x", "Turn:", "turn right", "return"});
    b.run("gosub turn");
    EXPECT_EQ(b.unit().lineNumber, 5);
    EXPECT_EQ(b.unit().gosubDepth, 1);
    EXPECT_EQ(b.ctx.state.debugLine, "Executing Subroutine > Turn:");
    b.unit().lineNumber = 6;
    b.run("return");
    EXPECT_EQ(b.unit().lineNumber, 2);
    EXPECT_EQ(b.unit().gosubDepth, 0);
    EXPECT_EQ(b.ctx.state.debugLine, ">>> returning to line: 2");
}

TEST(Gosub, AMissingLabelKeepsItsReturnEntry) {
    DispatchBattle b;
    b.trace();
    b.program({"lay mines on", "gosub nowhere"});
    b.unit().lineNumber = 2;
    b.run("gosub nowhere");
    EXPECT_EQ(b.ctx.state.debugLine, "Subroutine not found! > nowhere");
    EXPECT_EQ(b.unit().lineNumber, 3);
    // Much later a "return" still comes back after that gosub.
    b.unit().lineNumber = 40;
    b.run("return");
    EXPECT_EQ(b.unit().lineNumber, 3);
    EXPECT_EQ(b.unit().gosubDepth, 0);
}

TEST(Gosub, AFullStackFailsTheCallAndEveryReturnAfterIt) {
    DispatchBattle b;
    b.trace();
    b.program({"sub:"});
    for (int i = 0; i < 100; ++i) {
        b.unit().lineNumber = 10;
        b.run("gosub sub");
    }
    EXPECT_EQ(b.unit().gosubDepth, 100);
    b.unit().lineNumber = 10;
    b.run("gosub sub");
    EXPECT_EQ(b.unit().gosubDepth, 101);
    EXPECT_EQ(b.unit().lineNumber, 11);
    EXPECT_EQ(b.ctx.state.debugLine, "#01 Alpha      Fatal error >> gosub sub");
    b.run("return");
    EXPECT_EQ(b.unit().gosubDepth, 101);
    EXPECT_EQ(b.unit().lineNumber, 12);
}

// With depth 0, return only advances the line, from 9 to 10.
TEST(Return, WithAnEmptyStackFailsTheLineAndChangesNothing) {
    DispatchBattle b;
    b.unit().lineNumber = 9;
    b.run("return");
    EXPECT_EQ(b.unit().lineNumber, 10);
    EXPECT_EQ(b.unit().gosubDepth, 0);
}

}  // namespace
}  // namespace mandibax
