#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text_format.h"
#include "interpreter/line_fetch.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

// The turns are watched on a dead unit: the dispatcher ignores its lines and
// leaves its line number alone, so every tick of a turn prepares the same
// line again. A line that opens a block then counts the lines prepared in
// the turn in Unit.ifDepth.
struct Turns {
    // Slot defaults to 1; the unit at units[slot] becomes the current unit, and the given lines
    // fill programLines from index 1.
    explicit Turns(std::vector<std::string> lines, int slot = 1) : slot(slot) {
        b.useSlots(slot);
        b.ctx.state.currentUnit = static_cast<int16_t>(slot);
        unit().dead = 1;
        // The dispatcher's text is what is watched; with compiled lines a
        // dead unit's plain lines are not written out.
        b.ctx.compiledLines = false;
        unit().name = "AI #" + std::to_string(slot);
        // Program lines are numbered from 1, so lines[k] becomes line k+1.
        for (size_t k = 0; k < lines.size(); ++k) unit().programLines[k + 1] = lines[k];
    }
    Unit& unit() { return b.ctx.units[slot]; }
    const std::string& currentLine() { return b.ctx.state.currentLine; }
    // One turn starting at line n.
    void runFrom(int n) {
        // The line number is set before each call because a turn starts from it.
        unit().lineNumber = static_cast<int16_t>(n);
        read_code(b.ctx);
    }
    // With one command per click off, a turn may prepare up to ten lines, as the first test shows.
    void smartClicks() { b.ctx.settings.oneCommandPerClick = false; }

    test::TestBattle b;
    int slot;
};

// Smart clicks prepare the "if a then" line ten times and single clicks once; in neither mode are
// ticks used or the turn ended.
TEST(Turn, LinesPreparedPerTurnInBothClickModes) {
    const struct {
        bool oneCommandPerClick;
        int lines;
    } cases[] = {{false, 10}, {true, 1}};
    for (const auto& c : cases) {
        Turns t({"if a then"});
        t.b.ctx.settings.oneCommandPerClick = c.oneCommandPerClick;
        t.runFrom(1);
        EXPECT_EQ(t.unit().ifDepth, c.lines) << c.oneCommandPerClick;
        EXPECT_EQ(t.b.ctx.state.ticksUsed, 0);
        EXPECT_EQ(t.b.ctx.state.turnEnded, 0);
    }
}

TEST(Turn, BlankAndCommentLinesCostNothingAndTheProgramWraps) {
    Turns t({"if a then", "", "     ", "   ; indented comment", ";comment"});
    t.smartClicks();
    t.runFrom(2);
    EXPECT_EQ(t.unit().lineNumber, 1);
    EXPECT_EQ(t.unit().ifDepth, 10);  // all ten ticks went to line 1
    EXPECT_EQ(t.currentLine(), t.unit().ifStack[9] + " if a then");
}

// The second line would open a block if the first were skipped, so ifDepth 0 with lineNumber 1
// shows the first line itself was dispatched.
TEST(Turn, TabsAndBlanksAreNormalised) {
    const struct {
        const char* line;
        const char* dispatched;
    } cases[] = {
        {"\t", ""},                        // not skipped: reaches the dispatcher empty
        {" \t \t ", ""},
        {"\t; tabbed comment", "; tabbed comment"},
        {"move \t  \tforward", "move forward"},
        {"  MOVE   Forward  ", "move forward"},
        {"math x=y+3*(4-1)", "math x=y +3 * (4 -1 )"},
        {"math a/b^c", "math a /b ^c"},
        {"MATH x+1", "math x+1"},          // the test for "math" is made as typed
        {"say a-b", "say a-b"},
    };
    for (const auto& c : cases) {
        Turns t({c.line, "if a then"});
        t.smartClicks();
        t.runFrom(1);
        EXPECT_EQ(t.currentLine(), c.dispatched) << c.line;
        EXPECT_EQ(t.unit().lineNumber, 1) << c.line;
        EXPECT_EQ(t.unit().ifDepth, 0) << c.line;
    }
}

// All kMaxLines lines are blank except one comment, so the turn finds nothing: currentLine keeps
// "before" and no ticks are used.
TEST(Turn, ProgramWithNothingToRunPassesItsTurn) {
    std::vector<std::string> lines(kMaxLines, "   ");
    lines[4] = "; only a comment";
    Turns t(lines);
    t.smartClicks();
    t.b.ctx.state.currentLine = "before";
    t.runFrom(5);
    EXPECT_EQ(t.currentLine(), "before");
    EXPECT_EQ(t.b.ctx.state.ticksUsed, 0);
}

TEST(Turn, EditedLinesAreSeenAtOnce) {
    Turns t({"turn left", ""});
    t.runFrom(1);
    EXPECT_EQ(t.currentLine(), "turn left");
    t.unit().programLines[1] = ";";
    t.unit().programLines[2] = "fire weapon";
    t.runFrom(1);
    EXPECT_EQ(t.currentLine(), "fire weapon");
}

// Closing lines are dispatched with the prefix of their enclosing block and lower the depth; the
// final ENDIF closes the outer block with no prefix.
TEST(Turn, LinesInsideBlocksCarryTheirOpeningLines) {
    Turns t({"if a then", "If B Then", "move forward", "end if", "turn left", "ENDIF", "fire weapon"});
    const struct {
        int line;
        const char* dispatched;
        int depth;
    } steps[] = {
        {1, "if a then", 1},
        {2, "if a then if b then", 2},
        {3, "if a then if b then move forward", 2},
        {4, "if a then end if", 1},
        {5, "if a then turn left", 1},
        {6, "endif", 0},
        {7, "fire weapon", 0},
    };
    for (const auto& s : steps) {
        t.runFrom(s.line);
        EXPECT_EQ(t.currentLine(), s.dispatched) << s.line;
        EXPECT_EQ(t.unit().ifDepth, s.depth) << s.line;
    }
    // Entries of closed blocks are cleared, not just left above the depth.
    EXPECT_EQ(t.unit().ifStack[1], "");
    EXPECT_EQ(t.unit().ifStack[2], "");
}

// Two blocks are opened first so the label has something to close, and every stack entry up to
// kIfStackSize must be empty after it.
TEST(Turn, LabelLineClosesAllBlocks) {
    Turns t({"if a then", "if b then", "loop:", "move forward"});
    t.runFrom(1);
    t.runFrom(2);
    ASSERT_EQ(t.unit().ifDepth, 2);
    t.runFrom(3);
    EXPECT_EQ(t.currentLine(), "loop:");
    EXPECT_EQ(t.unit().ifDepth, 0);
    for (int k = 1; k <= kIfStackSize; ++k) EXPECT_EQ(t.unit().ifStack[k], "") << k;
    t.runFrom(4);
    EXPECT_EQ(t.currentLine(), "move forward");
}

TEST(Turn, WrapAbandonsOpenBlocks) {
    std::vector<std::string> lines(2000);
    lines[0] = "if a then";
    lines[1] = "move forward";
    lines[1999] = "if old then";
    Turns t(lines);
    t.runFrom(2000);
    ASSERT_EQ(t.unit().ifDepth, 1);
    t.runFrom(2001);  // blank up to the end: wraps to line 1
    EXPECT_EQ(t.unit().lineNumber, 1);
    EXPECT_EQ(t.currentLine(), "if a then");
    EXPECT_EQ(t.unit().ifDepth, 1);
    t.runFrom(2);
    EXPECT_EQ(t.currentLine(), "if a then move forward");
}

// A line that fails preparation reaches the dispatcher exactly as stored; manyWords is "Say", "#x"
// and 99 more words, 101 in all.
TEST(Turn, LineThatCannotBePreparedIsDispatchedRawAndTraced) {
    std::string manyWords = "Say #x";
    for (int k = 0; k < 99; ++k) manyWords += " w";
    const struct {
        const char* what;
        std::string line;
        int openBlocks;
        std::string recordEnd;  // the partly prepared line and the ticks
        int depthAfter;
    } cases[] = {
        {"closing with no block open", "End If", 0, ">> End If 1", 0},
        // Two more blocks fit; the third tick fails and ends the turn.
        {"fifty-first block", "IF A THEN", 48, "IF A THEN IF A THEN 3", 50},
        {"101 words", manyWords, 0, ">> " + manyWords + "  1", 0},
    };
    for (const auto& c : cases) {
        Turns t({c.line});
        t.smartClicks();
        t.unit().debugOn = 1;
        // Prefilling the stack and the depth stands for blocks opened by earlier lines.
        for (int k = 1; k <= c.openBlocks; ++k) t.unit().ifStack[k] = "if z then";
        t.unit().ifDepth = static_cast<int16_t>(c.openBlocks);
        t.runFrom(1);
        EXPECT_EQ(t.currentLine(), c.line) << c.what;
        EXPECT_EQ(t.unit().ifDepth, c.depthAfter) << c.what;
        const std::string& record = t.b.ctx.state.debugLine;
        // The record begins with the unit name and ends with the partly prepared line and the tick
        // number.
        EXPECT_EQ(record.rfind("AI #1 Fatal error >> ", 0), 0u) << record;
        ASSERT_GE(record.size(), c.recordEnd.size()) << c.what;
        EXPECT_EQ(record.substr(record.size() - c.recordEnd.size()), c.recordEnd) << c.what;
    }
}

// Without debug mode the failing line is still dispatched raw, but debugLine is left as it was.
TEST(Turn, FailureIsNotTracedWithoutDebugMode) {
    Turns t({"end if"});
    t.b.ctx.state.debugLine = "untouched";
    t.runFrom(1);
    EXPECT_EQ(t.currentLine(), "end if");
    EXPECT_EQ(t.b.ctx.state.debugLine, "untouched");
}

// Words keep their typed case and the unknown variable word stays as typed, while currentLine is
// lowered with blanks collapsed.
TEST(Turn, WordsOfASubstitutedLineKeepTheirCase) {
    Turns t({"  Say #NoSuchThing   ~nope end"});
    t.runFrom(1);
    const BattleState& st = t.b.ctx.state;
    ASSERT_EQ(st.wordCount, 5);
    EXPECT_EQ(st.words[1], "");  // the leading blank of the normalised line
    EXPECT_EQ(st.words[2], "Say");
    EXPECT_EQ(st.words[3], "#NoSuchThing");
    EXPECT_EQ(st.words[4], "~nope");
    EXPECT_EQ(st.words[5], "end");
    EXPECT_EQ(t.currentLine(), "say #nosuchthing ~nope end");
}

// A name line sets "#", the two-digit slot and a blank before up to ten characters of name, as
// "Abcdefghijklmnop" gives "Abcdefghij"; an author line keeps up to thirty characters, and each
// line type leaves the other field as it was.
TEST(Turn, NameAndAuthorLines) {
    const struct {
        int slot;
        const char* line;
        const char* name;
        const char* author;
    } cases[] = {
        {1, "name Abcdefghijklmnop", "#01 Abcdefghij", "Author Unknown"},
        {3, "name Alpha Bra Charlie", "#03 Alpha Bra ", "Author Unknown"},
        {10, "NAME   Red \t Bot", "#10 Red Bot", "Author Unknown"},
        {2, "  name Indented", "#02  Indented", "Author Unknown"},
        {1, "name", "#01 ", "Author Unknown"},
        {1, "author Jane Q. Public of the Northern Hive Collective", "AI #1",
         "Jane Q. Public of the Northern"},
        {1, "Author  x", "AI #1", "x"},
    };
    for (const auto& c : cases) {
        Turns t({c.line}, c.slot);
        // Setting the name to "AI #1" in other slots shows that the "#nn" prefix comes from the
        // slot, not from the old name.
        if (c.slot != 1) t.unit().name = "AI #1";
        t.runFrom(1);
        EXPECT_EQ(t.unit().name, c.name) << c.line;
        EXPECT_EQ(t.unit().author, c.author) << c.line;
        EXPECT_EQ(t.b.ctx.state.lineRecognized, 1) << c.line;
    }
}

// The queen line is prepared in two turns, yet the summary must hold its announcement, stamped
// with the click label, only once.
TEST(Turn, QueenIsAnnouncedOnce) {
    Turns t({"queen"});
    t.b.ctx.state.clickLabel = click_label_text(7);
    t.runFrom(1);
    t.runFrom(1);
    EXPECT_EQ(t.unit().queen, -1);
    const std::string& log = t.b.ctx.state.summary;
    const std::string entry = "\r\nClick:  7      AI #1 has mutated into a Queen Zibbit. \r\n";
    size_t at = log.find(entry);
    ASSERT_NE(at, std::string::npos) << log;
    EXPECT_EQ(log.find("Queen", at + entry.size()), std::string::npos) << log;
}

// Keeps only the window captions, in the order they were set, and ignores every other label.
class CaptionWatch : public HeadlessFrontEnd {
public:
    std::vector<std::string> captions;
    void setLabel(LabelId id, const std::string& text) override {
        if (id == LabelId::WindowCaption) captions.push_back(text);
    }
};

// Three turns at click 4 give one caption; the click change and the tournament mode each add one
// more, and tournament mode replaces the battle count.
TEST(Turn, WindowCaptionIsSetOnlyWhenItChanges) {
    Turns t({"turn left"});
    CaptionWatch watch;
    t.b.ctx.frontEnd = &watch;
    t.b.ctx.state.battleNumber = 2;
    t.b.ctx.settings.battleCount = 3;
    t.b.ctx.state.clickLabel = click_label_text(4);
    for (int k = 0; k < 3; ++k) t.runFrom(1);
    t.b.ctx.state.clickLabel = click_label_text(5);
    t.runFrom(1);
    t.b.ctx.state.tournamentMode = true;
    t.runFrom(1);
    EXPECT_EQ(watch.captions, (std::vector<std::string>{"Mandibax (Click:  4     ) Battle:  2 of 3",
                                                        "Mandibax (Click:  5     ) Battle:  2 of 3",
                                                        "Mandibax (Click:  5     ) Tournament"}));
}

}  // namespace
}  // namespace mandibax
