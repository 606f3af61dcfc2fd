#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interpreter/line_fetch.h"
#include "interpreter/text_bounds.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

// What one turn of a line with variables left behind: the dispatcher's text,
// the word list, the failure record and what a header line set.
struct Prepared {
    std::string currentLine;
    std::vector<std::string> words;
    std::string debugLine;
    std::string name;
    std::string author;
    int lineNumber = 0;
};

// The line runs on a dead unit in debug mode, so the dispatcher leaves the
// word list as the preparation made it; its first two variables hold the
// values given. Run twice with the cache on, so the second run is served
// from what was kept.
Prepared run_line(bool cache, const std::string& stored, const std::string& v1, const std::string& v2) {
    test::TestBattle b;
    b.useSlots(1);
    b.ctx.state.currentUnit = 1;
    b.ctx.preparedLineCache = cache;
    b.ctx.settings.oneCommandPerClick = true;
    Unit& u = b.ctx.units[1];
    u.name = "AI #1";
    u.debugOn = 1;
    u.dead = 1;
    u.programLines[1] = stored;
    Prepared p;
    for (int run = 0; run < 2; ++run) {
        u.vars[1] = v1;
        u.vars[2] = v2;
        u.lineNumber = 1;
        b.ctx.state.debugLine.clear();
        read_code(b.ctx);
    }
    const BattleState& st = b.ctx.state;
    p.currentLine = st.currentLine;
    for (int i = 1; i <= st.wordCount && i <= kWordLimit; ++i) p.words.push_back(st.words[i]);
    p.debugLine = st.debugLine;
    p.name = u.name;
    p.author = u.author;
    p.lineNumber = u.lineNumber;
    return p;
}

std::string words(int n, const std::string& word) {
    std::string text;
    for (int k = 0; k < n; ++k) text += " " + word;
    return text;
}

// A kept line substitutes as a line prepared in full, failures included.
TEST(KeptSubstitution, MatchesTheFullPreparation) {
    const std::string half(kMaxLineText / 2, 'z');
    const struct {
        const char* what;
        std::string stored, v1, v2;
    } cases[] = {
        {"mixed case kept in the words", "  Say #NoSuchThing   ~V1 END ", "Move", ""},
        {"a value with capitals and blanks", "~v1 ~v2", "Turn  Left", " x"},
        {"an empty value first", "~v2 move forward", "", ""},
        {"a value making a header line", "~v1 Bot~v2", "Name", "ZZ"},
        {"a header line with a value", "Author ~v1 Jones", "Ann", ""},
        {"queen after an empty value", "~v2 queen", "", ""},
        {"the joined line past the bound", "assign v2 ~v1 ~v1", half, ""},
        {"a hundred words", "assign v1" + words(98, "~v2"), "", "a"},
        {"more than a hundred words", "assign v1" + words(99, "~v2"), "", "a"},
        {"no variable word, only a sign", "beep a#b", "", ""},
    };
    for (const auto& c : cases) {
        Prepared full = run_line(false, c.stored, c.v1, c.v2);
        Prepared kept = run_line(true, c.stored, c.v1, c.v2);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(kept.currentLine, full.currentLine);
        EXPECT_EQ(kept.words, full.words);
        EXPECT_EQ(kept.debugLine, full.debugLine);
        EXPECT_EQ(kept.name, full.name);
        EXPECT_EQ(kept.author, full.author);
        EXPECT_EQ(kept.lineNumber, full.lineNumber);
    }
}

// The cases above do reach the outcomes they are named for.
TEST(KeptSubstitution, CasesFailAndSucceedAsNamed) {
    const std::string half(kMaxLineText / 2, 'z');
    Prepared past = run_line(true, "assign v2 ~v1 ~v1", half, "");
    EXPECT_NE(past.debugLine.find("Fatal error"), std::string::npos);
    Prepared many = run_line(true, "assign v1" + words(99, "~v2"), "", "a");
    EXPECT_NE(many.debugLine.find("Fatal error"), std::string::npos);
    Prepared hundred = run_line(true, "assign v1" + words(98, "~v2"), "", "a");
    EXPECT_EQ(hundred.debugLine.find("Fatal error"), std::string::npos);
    EXPECT_EQ(hundred.words.size(), 100u);
    Prepared header = run_line(true, "~v1 Bot~v2", "Name", "ZZ");
    EXPECT_EQ(header.name.rfind("#01 ", 0), 0u) << header.name;  // the header line named the unit
    Prepared words = run_line(true, "  Say #NoSuchThing   ~V1 END ", "Move", "");
    EXPECT_EQ(words.currentLine, "say #nosuchthing move end");
    EXPECT_EQ(words.words, (std::vector<std::string>{"", "Say", "#NoSuchThing", "Move", "END", ""}));
}

}  // namespace
}  // namespace mandibax
