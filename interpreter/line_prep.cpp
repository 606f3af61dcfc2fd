#include "interpreter/line_prep.h"

#include "base/text_format.h"
#include "interpreter/text_bounds.h"
#include "interpreter/variables.h"

namespace mandibax {
namespace {

// Characters that a "math" line splits off as operators.
constexpr std::string_view kMathOperators = "#~^()*+-/";

// The line holds a "~" or "#", so it may name a variable. Two searches for
// one character each: find_first_of would search the pair once for every
// character of the line.
bool names_variable(std::string_view line) {
    return line.find('~') != std::string_view::npos || line.find('#') != std::string_view::npos;
}

void collapse_blanks(std::string& line) {
    // Most lines have no run of blanks: finding the first is a fast search.
    const size_t first = line.find("  ");
    if (first == std::string::npos) return;
    size_t w = first + 1;
    for (size_t r = first + 1; r < line.size(); ++r) {
        char c = line[r];
        if (c == ' ' && w > 0 && line[w - 1] == ' ') continue;
        line[w++] = c;
    }
    line.resize(w);
}

// The if-block machinery. A label line closes every open block; inside a
// block the line gets the block's opening line in front of it, so the
// condition is tested again for every line.
bool apply_blocks(BattleContext& ctx, Unit& u, std::string& line) {
    if (line.find(':') != std::string::npos) {
        if (u.ifDepth > 0) {
            for (int k = 1; k <= kIfStackSize; ++k) u.ifStack[k].clear();
            u.ifDepth = 0;
        }
        return true;
    }
    std::string_view trimmed = trim_blanks(line);
    if (equals_lower(trimmed, "end if") || equals_lower(trimmed, "endif")) {
        ctx.state.lineRecognized = 1;
        if (u.ifDepth < 1 || u.ifDepth > kIfStackSize) return false;
        u.ifStack[u.ifDepth].clear();
        --u.ifDepth;
    }
    if (u.ifDepth > kIfStackSize) return false;
    if (u.ifDepth > 0) {
        const std::string& opening = u.ifStack[u.ifDepth];
        line.insert(0, opening.size() + 1, ' ');
        line.replace(0, opening.size(), opening);
        if (line.size() > kMaxLineText) return false;
    }
    trimmed = trim_blanks(line);
    if (trimmed.size() > 4 && ends_with_lower(trimmed, "then")) {
        int free = 1;
        while (free <= kIfStackSize && !u.ifStack[free].empty()) ++free;
        if (free > kIfStackSize) return false;
        u.ifStack[free] = line;
        ++u.ifDepth;
    }
    return true;
}

// A blank goes in front of every operator, so "math" finds them as words.
void split_math_operators(std::string& line) {
    if (line.find("math") == std::string::npos) return;
    size_t count = 0;
    for (char c : line)
        if (kMathOperators.find(c) != std::string_view::npos) ++count;
    if (count == 0) return;
    size_t r = line.size();
    line.resize(line.size() + count);
    size_t w = line.size();
    while (r > 0) {
        char c = line[--r];
        line[--w] = c;
        if (kMathOperators.find(c) != std::string_view::npos) line[--w] = ' ';
    }
}

// Every word naming a variable is replaced by its value. The words are the
// texts before each blank of the line with one blank appended; they are
// joined again each after a blank; the word list keeps them.
bool substitute_variables(BattleContext& ctx, std::string& line) {
    if (!names_variable(line)) return true;
    thread_local std::string lowered;
    thread_local std::string value;
    thread_local std::string joined;
    line += ' ';
    joined.clear();
    int n = 0;
    size_t start = 0;
    for (size_t blank = line.find(' '); blank != std::string::npos; blank = line.find(' ', start)) {
        if (n == kWordLimit) return false;
        std::string& word = ctx.state.words[++n];
        word.assign(line, start, blank - start);
        start = blank + 1;
        // Only words beginning "~" or "#" can name a variable.
        if (!word.empty() && (word[0] == '~' || word[0] == '#')) {
            lowered.assign(word);
            for (char& c : lowered) c = lower_char(c);
            if (lookup_variable(ctx, lowered, value)) word = value;
        }
        joined += ' ';
        joined += word;
        if (joined.size() > kMaxLineText) return false;
    }
    ctx.state.wordCount = static_cast<int16_t>(n);
    line.swap(joined);
    return true;
}

// Up to `count` characters of `line` from its `from`-th character (from 1).
std::string_view middle(std::string_view line, size_t from, size_t count) {
    if (from > line.size()) return {};
    return line.substr(from - 1, count);
}

void apply_header_lines(BattleContext& ctx, Unit& u, const std::string& line) {
    BattleState& st = ctx.state;
    std::string_view trimmed = trim_blanks(line);
    if (starts_with_lower(trimmed, "name")) {
        st.lineRecognized = 1;
        int slot = st.currentUnit;
        const char prefix[4] = {'#', static_cast<char>('0' + slot / 10 % 10),
                                static_cast<char>('0' + slot % 10), ' '};
        std::string_view text = middle(line, 6, 10);
        u.name.assign(prefix, sizeof prefix);
        u.name.append(text.data(), text.size());
    }
    if (starts_with_lower(trimmed, "author")) {
        st.lineRecognized = 1;
        u.author = std::string(middle(line, 8, 30));
    }
    if (equals_lower(trimmed, "queen")) {
        st.lineRecognized = 1;
        if (u.queen != -1) append_log_line(ctx, st.currentUnit, " has mutated into a Queen Zibbit. ");
        u.queen = -1;
    }
}

}  // namespace

void normalise_blanks(std::string& line) {
    for (char& c : line)
        if (c == '\t') c = ' ';
    collapse_blanks(line);
}

LinePreparation prepare_without_blocks(std::string& line) {
    normalise_blanks(line);
    // With no block open a label line closes none, and it opens or closes
    // none itself; any other block line needs the block machinery.
    std::string_view t = trim_blanks(line);
    if (line.find(':') == std::string::npos &&
        (equals_lower(t, "end if") || equals_lower(t, "endif") ||
         (t.size() > 4 && ends_with_lower(t, "then"))))
        return LinePreparation::NeedsBlocks;
    split_math_operators(line);
    collapse_blanks(line);
    if (names_variable(line)) return LinePreparation::NeedsFinish;
    t = trim_blanks(line);
    if (starts_with_lower(t, "name") || starts_with_lower(t, "author") || equals_lower(t, "queen"))
        return LinePreparation::NeedsFinish;
    return LinePreparation::Done;
}

bool finish_line(BattleContext& ctx, std::string& line) {
    if (!substitute_variables(ctx, line)) return false;
    apply_header_lines(ctx, ctx.current(), line);
    return true;
}

LineWords split_for_substitution(std::string_view line) {
    LineWords split;
    split.substitutes = names_variable(line);
    if (!split.substitutes) {
        split.known = true;
        return split;
    }
    // The words substitute_variables makes: the texts before each blank of
    // the line with one blank appended.
    size_t start = 0;
    bool decided = false;
    split.headerPossible = false;  // all words empty: the line trims to nothing
    for (;;) {
        if (split.words.size() == static_cast<size_t>(kWordLimit)) return split;  // fails in full
        size_t blank = line.find(' ', start);
        size_t end = blank == std::string_view::npos ? line.size() : blank;
        LineWords::Word& w = split.words.emplace_back();
        w.start = static_cast<uint32_t>(start);
        w.size = static_cast<uint32_t>(end - start);
        if (end > start && (line[start] == '~' || line[start] == '#')) {
            w.variable.assign(line.substr(start, end - start));
            for (char& c : w.variable) c = lower_char(c);
        }
        if (!decided && end > start) {
            // Words before are empty: this one begins the trimmed line.
            std::string_view first = line.substr(start, end - start);
            split.headerPossible = !w.variable.empty() || starts_with_lower(first, "name") ||
                                   starts_with_lower(first, "author") || starts_with_lower(first, "queen");
            decided = true;
        }
        if (blank == std::string_view::npos) break;
        start = blank + 1;
    }
    split.lowered.assign(line);
    for (char& c : split.lowered) c = lower_char(c);
    split.known = true;
    return split;
}

bool finish_substituted_line(BattleContext& ctx, const std::string& text, const LineWords& split,
                             std::string& out) {
    thread_local std::string value;
    // The word list first, as substitute_variables fills it; the line is
    // written only once it is known to stay within the bound.
    bool replaced[kWordLimit + 1];
    size_t joined = 0;  // the length the joined line would have
    int n = 0;
    for (const LineWords::Word& w : split.words) {
        std::string& word = ctx.state.words[++n];
        replaced[n] = !w.variable.empty() && lookup_variable(ctx, w.variable, value);
        if (replaced[n]) word = value;
        else word.assign(text, w.start, w.size);
        joined += 1 + word.size();
        if (joined > kMaxLineText) return false;
    }
    ctx.state.wordCount = static_cast<int16_t>(n);
    out.clear();
    for (int i = 1; i <= n; ++i) {
        out += ' ';
        if (replaced[i]) {
            const size_t from = out.size();
            out += ctx.state.words[i];
            for (size_t k = from; k < out.size(); ++k) out[k] = lower_char(out[k]);
        } else {
            const LineWords::Word& w = split.words[static_cast<size_t>(i - 1)];
            out.append(split.lowered, w.start, w.size);
        }
    }
    std::string_view t = trim_blanks(out);
    const size_t lead = static_cast<size_t>(t.data() - out.data());
    out.resize(lead + t.size());
    out.erase(0, lead);
    return true;
}

bool finish_line(BattleContext& ctx, std::string& line, const LineWords& split) {
    if (!split.known) return finish_line(ctx, line);
    if (split.substitutes) {
        // As substitute_variables, without searching the line again.
        thread_local std::string value;
        thread_local std::string joined;
        joined.clear();
        int n = 0;
        for (const LineWords::Word& w : split.words) {
            std::string& word = ctx.state.words[++n];
            if (!w.variable.empty() && lookup_variable(ctx, w.variable, value)) word = value;
            else word.assign(line, w.start, w.size);
            joined += ' ';
            joined += word;
            if (joined.size() > kMaxLineText) {
                line += ' ';
                return false;
            }
        }
        ctx.state.wordCount = static_cast<int16_t>(n);
        line.swap(joined);
    }
    apply_header_lines(ctx, ctx.current(), line);
    return true;
}

bool prepare_inside_block(const std::string& opening, const std::string& stored, std::string& out) {
    // prepare_line's steps, for the lines whose steps change nothing but the text.
    if (stored.size() > kMaxLineText) return false;
    std::string line = stored;
    normalise_blanks(line);
    if (line.find(':') != std::string::npos) return false;  // closes every block
    std::string_view t = trim_blanks(line);
    if (equals_lower(t, "end if") || equals_lower(t, "endif")) return false;
    line.insert(0, opening.size() + 1, ' ');
    line.replace(0, opening.size(), opening);
    if (line.size() > kMaxLineText) return false;
    t = trim_blanks(line);
    if (t.size() > 4 && ends_with_lower(t, "then")) return false;  // opens a block
    split_math_operators(line);
    collapse_blanks(line);
    if (names_variable(line)) return false;
    t = trim_blanks(line);
    if (starts_with_lower(t, "name") || starts_with_lower(t, "author") || equals_lower(t, "queen")) return false;
    out.assign(t);
    for (char& c : out) c = lower_char(c);
    return true;
}

bool prepare_line(BattleContext& ctx, std::string& line) {
    if (line.size() > kMaxLineText) return false;
    Unit& u = ctx.current();
    normalise_blanks(line);
    if (!apply_blocks(ctx, u, line)) return false;
    split_math_operators(line);
    collapse_blanks(line);
    return finish_line(ctx, line);
}

}  // namespace mandibax
