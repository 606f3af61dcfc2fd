/*
 * Reads RTF bytes into a QTextDocument in one pass. run() walks the bytes: '{' pushes a copy of
 * the current group's state, '}' pops it, and control words go to the font table, colour table,
 * character or paragraph handlers according to the group's destination. Text collects in pending_
 * while the character state stays equal and is inserted as one run, whose format is built from
 * that state and the font and colour tables read so far. Paragraph words flush the text, give the
 * ending block the group's paragraph format and start a new block. read_rtf clears the document,
 * skips leading whitespace and checks the size limit and the "{\rtf" header before the reader
 * runs.
 */
#include "shell/rtf_reader.h"

#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QTextBlock>
#include <QtGui/QTextBlockFormat>
#include <QtGui/QTextCharFormat>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/windows1252.h"
#include "display/gui/twips.h"

namespace mandibax {
namespace {

// Deeper groups share their parent's state, so hostile nesting costs no memory.
constexpr int kMaxDepth = 1000;
// Font and colour table entries past these are ignored.
constexpr int kMaxTableEntries = 4096;
constexpr int kDefaultHalfPoints = 24;   // RTF's default size: 12 points
constexpr int kMaxHalfPoints = 400;      // 200 points
constexpr int kMaxIndentTwips = 30000;   // about half a metre
// Longer control words keep only their first 32 letters, which then match none of the shorter
// words known here.
constexpr size_t kMaxWordLength = 32;
// Digits past the tenth are still consumed but add nothing; the value is clamped to the int range
// afterwards.
constexpr int kMaxParameterDigits = 10;

// Where a group's text and control words go: into the document, nowhere, or into the font or
// colour table being read.
enum class Destination { Text, Skip, FontTable, ColourTable };

struct CharState {
    bool bold = false, italic = false, underline = false, strike = false;
    int halfPoints = kDefaultHalfPoints;
    int font = -1;        // -1: the document's default font
    int colour = 0;       // index into the colour table; 0 is "auto"
    int background = 0;
    int vertical = 0;     // 1 superscript, -1 subscript
    // Compared in textChar to decide whether a character can join the pending run.
    bool operator==(const CharState&) const = default;
};

// Tab stops beyond 32 in one paragraph are dropped.
constexpr size_t kMaxTabStops = 32;

struct ParaState {
    Qt::Alignment align = Qt::AlignLeft;
    int left = 0, right = 0, first = 0, before = 0, after = 0;   // twips
    std::vector<int> tabs;                                       // twips
};

struct GroupState {
    CharState chars;
    ParaState para;
    Destination destination = Destination::Text;
    int unicodeSkip = 1;   // \ucN: characters of fallback after each \uN
};

struct Font {
    QString name;
    bool fixedPitch = false;
};

// Destinations that hold no text of the document. Every {\*...} group is
// skipped as well, since this reader knows none of those.
constexpr std::string_view kSkippedDestinations[] = {
    "annotation", "atnauthor", "atnid",   "bkmkend",   "bkmkstart",        "colorschememapping",
    "datastore",  "fldinst",   "filetbl", "footer",    "footerf",          "footerl",
    "footerr",    "footnote",  "ftncn",   "ftnsep",    "ftnsepc",          "generator",
    "header",     "headerf",   "headerl", "headerr",   "info",             "latentstyles",
    "listtable",  "listoverridetable",    "nonshppict", "object",          "objdata",
    "pict",       "revtbl",    "rsidtbl", "rxe",       "shp",              "stylesheet",
    "tc",         "template",  "themedata", "txe",     "xe",               "xmlnstbl",
};

// Windows-1252, the code page of \'hh and of bytes above 127.
const std::array<QChar, 256>& code_page() {
    // Built once, at first use, one byte at a time; a byte the conversion yields nothing for
    // becomes U+FFFD.
    static const std::array<QChar, 256> table = [] {
        std::array<QChar, 256> t{};
        for (int b = 0; b < 256; ++b) {
            QString s = QString::fromStdString(windows1252_to_utf8(std::string(1, static_cast<char>(b))));
            t[b] = s.isEmpty() ? QChar(QChar::ReplacementCharacter) : s[0];
        }
        return t;
    }();
    return table;
}

// \uN: a signed 16-bit number; anything else cannot be a character.
QChar unicode_char(int n) {
    if (n < -32768 || n > 65535) return QChar(QChar::ReplacementCharacter);
    return QChar(static_cast<char16_t>(n < 0 ? n + 65536 : n));
}

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

int hex_value(char c) {
    if (is_digit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A surrogate without its partner cannot be shown.
void repair_surrogates(QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        // A valid pair is kept and both halves are stepped over.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            text[i] = QChar(QChar::ReplacementCharacter);
        }
    }
}

class Reader {
public:
    Reader(QByteArrayView in, QTextDocument& document) : in_(in), document_(document), cursor_(&document) {}

    void run() {
        // One edit for the whole document: the document then tells its
        // listeners once, not once for every run of text.
        cursor_.beginEditBlock();
        // The base state sits below the document's own group; closeGroup never pops the last
        // entry, so top() always has a group.
        groups_.push_back(GroupState{});
        while (pos_ < in_.size()) {
            char c = in_[pos_++];
            if (c == '{') {
                openGroup();
            } else if (c == '}') {
                closeGroup();
                // Anything after the outermost closing brace is ignored.
                if (depth_ == 0) break;   // the end of the document's own group
            } else if (c == '\\') {
                controlSequence();
            } else if (c == '\r' || c == '\n') {
                // Line ends of the file are not text.
            } else {
                // Bytes outside control sequences are Windows-1252, so bytes above 127 go through
                // the same table as \'hh.
                textChar(code_page()[static_cast<unsigned char>(c)]);
            }
        }
        finish();
        cursor_.endEditBlock();
    }

private:
    GroupState& top() { return groups_.back(); }

    void openGroup() {
        skip_ = 0;
        ++depth_;
        // The stack already holds the base group, so opens beyond kMaxDepth are only counted; the
        // matching closes use up that count first, keeping pushes and pops paired.
        if (groups_.size() > kMaxDepth) ++overflow_;
        else groups_.push_back(top());
    }

    void closeGroup() {
        skip_ = 0;
        if (depth_ > 0) --depth_;
        if (overflow_ > 0) {
            --overflow_;
            return;
        }
        // A font entry still open when its group closes is committed, even without a ';'.
        if (top().destination == Destination::FontTable) commitFont();
        if (groups_.size() > 1) groups_.pop_back();
    }

    void controlSequence() {
        // A backslash at the very end of the input is dropped.
        if (pos_ >= in_.size()) return;
        char c = in_[pos_];
        if (!is_letter(c)) {
            ++pos_;
            controlSymbol(c);
            return;
        }
        std::string word;
        while (pos_ < in_.size() && is_letter(in_[pos_])) {
            if (word.size() < kMaxWordLength) word += in_[pos_];
            ++pos_;
        }
        bool negative = false, hasParameter = false;
        long long value = 0;
        // A '-' is the parameter's sign only when a digit follows; otherwise it is left to be read
        // as text.
        if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() && is_digit(in_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        int digits = 0;
        while (pos_ < in_.size() && is_digit(in_[pos_])) {
            if (digits++ < kMaxParameterDigits) value = value * 10 + (in_[pos_] - '0');
            hasParameter = true;
            ++pos_;
        }
        // Only a space is taken as the delimiter; any other character after the word is read next
        // as usual.
        if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;   // the delimiter belongs to the word
        // \fs99999999999 keeps ten digits, 9999999999, clamps to 2147483647 here, and
        // characterWord then clamps it to 400.
        value = std::clamp(negative ? -value : value, -2147483647LL, 2147483647LL);
        controlWord(word, static_cast<int>(value), hasParameter);
    }

    void controlSymbol(char c) {
        switch (c) {
        case '\'': {
            int high = pos_ < in_.size() ? hex_value(in_[pos_]) : -1;
            int low = pos_ + 1 < in_.size() ? hex_value(in_[pos_ + 1]) : -1;
            if (high < 0 || low < 0) return;
            pos_ += 2;
            textChar(code_page()[high * 16 + low]);
            return;
        }
        case '\\': case '{': case '}': textChar(QChar(c)); return;
        case '~': textChar(QChar(0x00A0)); return;
        case '_': textChar(QChar(0x2011)); return;
        case '*': top().destination = Destination::Skip; return;
        case '\r': case '\n': paragraph(); return;
        default: return;   // optional hyphens, index marks and the like
        }
    }

    void controlWord(const std::string& w, int p, bool hasP) {
        if (w == "bin") {   // binary data: skipped in every destination
            // Runs before the fallback check, so the binary bytes are always skipped; the count is
            // clamped to what is left of the input, and a \bin without a parameter skips nothing.
            pos_ += std::clamp<qsizetype>(hasP ? p : 0, 0, in_.size() - pos_);
            return;
        }
        if (skip_ > 0) {   // a control word may be the fallback of \uN
            --skip_;
            return;
        }
        GroupState& g = top();
        // Once a group is skipped every control word in it, \fonttbl included, is ignored until
        // the group closes.
        if (g.destination == Destination::Skip) return;
        if (w == "fonttbl") { g.destination = Destination::FontTable; return; }
        if (w == "colortbl") { g.destination = Destination::ColourTable; return; }
        for (std::string_view skipped : kSkippedDestinations)
            if (w == skipped) {
                g.destination = Destination::Skip;
                return;
            }
        // Inside the tables only table words count; character and paragraph words there have no
        // effect.
        if (g.destination == Destination::FontTable) return fontTableWord(w, p);
        if (g.destination == Destination::ColourTable) return colourTableWord(w, p);
        if (w == "u") {
            textChar(unicode_char(p));
            skip_ = g.unicodeSkip;
            return;
        }
        if (w == "uc") { g.unicodeSkip = std::clamp(p, 0, 10); return; }
        if (specialCharacter(w)) return;
        if (characterWord(w, p, hasP, g.chars)) return;
        // Words known to none of the handlers end in paragraphWord, which ignores them.
        paragraphWord(w, p, g.para);
    }

    bool specialCharacter(const std::string& w) {
        struct Special {
            std::string_view word;
            char16_t character;
        };
        static constexpr Special kSpecials[] = {
            {"line", 0x2028}, {"tab", u'\t'}, {"cell", u'\t'},
            {"emdash", 0x2014}, {"endash", 0x2013}, {"bullet", 0x2022}, {"lquote", 0x2018},
            {"rquote", 0x2019}, {"ldblquote", 0x201C}, {"rdblquote", 0x201D},
            {"emspace", 0x2003}, {"enspace", 0x2002}, {"qmspace", 0x2005},
        };
        // Section, page and row ends all just start a new paragraph; with \cell read as a tab, a
        // table becomes one tab-separated line per row.
        if (w == "par" || w == "sect" || w == "page" || w == "row") {
            paragraph();
            return true;
        }
        for (const Special& s : kSpecials)
            if (w == s.word) {
                textChar(QChar(s.character));
                return true;
            }
        return false;
    }

    bool characterWord(const std::string& w, int p, bool hasP, CharState& c) {
        // \b and \b1 turn bold on, \b0 turns it off.
        const bool on = !hasP || p != 0;
        if (w == "plain") c = CharState{};
        else if (w == "b") c.bold = on;
        else if (w == "i") c.italic = on;
        else if (w == "strike" || w == "striked") c.strike = on;
        else if (w == "ulnone") c.underline = false;
        else if (w.starts_with("ul") && w != "ulc") c.underline = on;
        else if (w == "fs") c.halfPoints = hasP ? std::clamp(p, 2, kMaxHalfPoints) : kDefaultHalfPoints;
        else if (w == "f") c.font = hasP ? p : -1;
        else if (w == "cf") c.colour = p;
        else if (w == "cb" || w == "highlight" || w == "chcbpat") c.background = p;
        else if (w == "super") c.vertical = 1;
        else if (w == "sub") c.vertical = -1;
        else if (w == "nosupersub") c.vertical = 0;
        else if (w == "deff") defaultFont_ = p;
        else return false;
        return true;
    }

    void paragraphWord(const std::string& w, int p, ParaState& para) {
        // One clamp serves every word below: \li40000 becomes 30000 twips.
        const int twips = std::clamp(p, -kMaxIndentTwips, kMaxIndentTwips);
        // \pard resets alignment, indents, spacing and tab stops all at once.
        if (w == "pard") para = ParaState{};
        else if (w == "ql") para.align = Qt::AlignLeft;
        else if (w == "qr") para.align = Qt::AlignRight;
        else if (w == "qc") para.align = Qt::AlignHCenter;
        else if (w == "qj" || w == "qd") para.align = Qt::AlignJustify;
        else if (w == "li" || w == "lin") para.left = twips;
        else if (w == "ri" || w == "rin") para.right = twips;
        else if (w == "fi") para.first = twips;
        else if (w == "sb") para.before = std::max(0, twips);
        else if (w == "sa") para.after = std::max(0, twips);
        else if (w == "tx" && para.tabs.size() < kMaxTabStops) para.tabs.push_back(std::max(0, twips));
    }

    void fontTableWord(const std::string& w, int p) {
        if (w == "f") {
            // A new \f commits the entry before it, so tables that omit the ';' still keep each
            // font.
            commitFont();
            fontOpen_ = true;
            fontNumber_ = p;
            fontName_.clear();
            fontFixed_ = false;
        } else if (w == "fmodern") {
            fontFixed_ = true;
        } else if (w == "u" && fontOpen_) {
            fontName_ += unicode_char(p);
            skip_ = top().unicodeSkip;
        }
    }

    void commitFont() {
        if (!fontOpen_) return;
        fontOpen_ = false;
        // A full table still lets a number already in it be redefined; new numbers are dropped. A
        // repeated number replaces the earlier entry.
        if (fonts_.size() >= kMaxTableEntries && !fonts_.count(fontNumber_)) return;
        repair_surrogates(fontName_);
        fonts_[fontNumber_] = Font{fontName_.trimmed(), fontFixed_};
    }

    void colourTableWord(const std::string& w, int p) {
        const int v = std::clamp(p, 0, 255);
        if (w == "red") red_ = v;
        else if (w == "green") green_ = v;
        else if (w == "blue") blue_ = v;
        else return;
        colourGiven_ = true;
    }

    void textChar(QChar c) {
        // Fallback characters are consumed whatever the destination.
        if (skip_ > 0) {
            --skip_;
            return;
        }
        switch (top().destination) {
        case Destination::Skip: return;
        case Destination::FontTable:
            // A ';' ends the entry; names stop growing at 256 characters.
            if (c == u';') commitFont();
            else if (fontOpen_ && fontName_.size() < 256) fontName_ += c;
            return;
        case Destination::ColourTable:
            if (c == u';') {
                if (colours_.size() < kMaxTableEntries)
                    colours_.push_back(colourGiven_ ? QColor(red_, green_, blue_) : QColor());
                red_ = green_ = blue_ = 0;
                colourGiven_ = false;
            }
            return;
        case Destination::Text: break;
        }
        // Control characters of the file are not text (tabs come as \tab).
        if (c.category() == QChar::Other_Control && c != u'\t') return;
        // A change of character state first inserts the text so far with the old state.
        if (!pending_.isEmpty() && !(pendingState_ == top().chars)) flush();
        if (pending_.isEmpty()) pendingState_ = top().chars;
        pending_ += c;
    }

    void flush() {
        if (pending_.isEmpty()) return;
        repair_surrogates(pending_);
        cursor_.insertText(pending_, charFormat(pendingState_));
        pending_.clear();
    }

    void paragraph() {
        if (skip_ > 0) {
            --skip_;
            return;
        }
        if (top().destination != Destination::Text) return;
        flush();
        // RTF applies paragraph properties to the paragraph that \par ends, so the ending block
        // gets the state in effect now; insertBlock gives the new block the same format until its
        // own end sets it.
        cursor_.setBlockFormat(blockFormat(top().para));
        cursor_.insertBlock();
    }

    void finish() {
        flush();
        cursor_.setBlockFormat(blockFormat(top().para));
        // A document that ends with \par leaves an empty last block behind.
        if (cursor_.block().length() == 1 && document_.blockCount() > 1) cursor_.deletePreviousChar();
        // The font named by \deff becomes the document's default at 12 points, used where a run
        // has no font family of its own.
        if (const Font* font = fontFor(-1); font && !font->name.isEmpty()) {
            QFont base(font->name);
            base.setPointSizeF(kDefaultHalfPoints / 2.0);
            document_.setDefaultFont(base);
        }
    }

    const Font* fontFor(int number) const {
        // -1 stands for the \deff font; an unknown number finds no font.
        auto it = fonts_.find(number >= 0 ? number : defaultFont_);
        return it == fonts_.end() ? nullptr : &it->second;
    }

    QColor colour(int index) const {
        // Index 0, the table's "auto" entry, and any index past the table give an invalid colour,
        // so no colour is set.
        return index > 0 && index < static_cast<int>(colours_.size()) ? colours_[index] : QColor();
    }

    QTextCharFormat charFormat(const CharState& s) const {
        QTextCharFormat f;
        if (const Font* font = fontFor(s.font)) {
            if (!font->name.isEmpty()) f.setFontFamilies(QStringList{font->name});
            if (font->fixedPitch) {
                f.setFontStyleHint(QFont::Monospace);
                f.setFontFixedPitch(true);
            }
        }
        // Half-points to points: \fs21 gives 10.5.
        f.setFontPointSize(s.halfPoints / 2.0);
        f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(s.italic);
        f.setFontUnderline(s.underline);
        f.setFontStrikeOut(s.strike);
        if (QColor c = colour(s.colour); c.isValid()) f.setForeground(QBrush(c));
        if (QColor c = colour(s.background); c.isValid()) f.setBackground(QBrush(c));
        if (s.vertical > 0) f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        if (s.vertical < 0) f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        return f;
    }

    static QTextBlockFormat blockFormat(const ParaState& p) {
        QTextBlockFormat f;
        f.setAlignment(p.align);
        f.setLeftMargin(p.left / static_cast<double>(kTwipsPerPixel));
        f.setRightMargin(p.right / static_cast<double>(kTwipsPerPixel));
        f.setTextIndent(p.first / static_cast<double>(kTwipsPerPixel));
        f.setTopMargin(p.before / static_cast<double>(kTwipsPerPixel));
        f.setBottomMargin(p.after / static_cast<double>(kTwipsPerPixel));
        // RTF measures tab stops from the page's margin, Qt from where the
        // line starts, which for a first line is after its indent.
        QList<QTextOption::Tab> tabs;
        // With \li720\fi-360 and \tx1440 the first line starts at 360 twips, so the tab lands 1080
        // twips from it; stops at or before the line's start are dropped.
        const int lineStart = p.left + p.first;
        for (int t : p.tabs)
            if (t > lineStart)
                tabs.append(QTextOption::Tab((t - lineStart) / static_cast<double>(kTwipsPerPixel), QTextOption::LeftTab));
        if (!tabs.isEmpty()) f.setTabPositions(tabs);
        return f;
    }

    QByteArrayView in_;
    qsizetype pos_ = 0;
    QTextDocument& document_;
    QTextCursor cursor_;
    std::vector<GroupState> groups_;
    // Counts every open brace, including those past kMaxDepth, so the outermost '}' is known when
    // it comes.
    int depth_ = 0;
    int overflow_ = 0;
    int skip_ = 0;
    // Text read but not yet inserted, all in pendingState_.
    QString pending_;
    CharState pendingState_;
    std::map<int, Font> fonts_;
    int defaultFont_ = 0;
    // The font entry being read: its number, name and pitch, committed at ';', at the next \f or
    // when its group closes.
    bool fontOpen_ = false;
    int fontNumber_ = 0;
    QString fontName_;
    bool fontFixed_ = false;
    std::vector<QColor> colours_;
    int red_ = 0, green_ = 0, blue_ = 0;
    // Whether the colour entry being read named any component, which tells a black entry from an
    // "auto" one.
    bool colourGiven_ = false;
};

}  // namespace

bool read_rtf(QByteArrayView rtf, QTextDocument& document) {
    document.clear();
    // Keeps the loaded text from being an undoable step and stops the insertions from filling an
    // undo history.
    document.setUndoRedoEnabled(false);
    qsizetype start = 0;
    while (start < rtf.size() && (rtf[start] == ' ' || rtf[start] == '\t' || rtf[start] == '\r' ||
                                  rtf[start] == '\n'))
        ++start;
    rtf = rtf.sliced(start);
    // On refusal the document is left empty, since it was cleared above.
    if (rtf.size() > kRtfSizeLimit || !rtf.startsWith("{\\rtf")) return false;
    // Once the header passes, reading always succeeds: malformed input yields whatever text could
    // be read.
    Reader(rtf, document).run();
    return true;
}

}  // namespace mandibax
