#include "interpreter/variables.h"

#include <cmath>
#include <vector>

#include "base/text_format.h"
#include "base/debug_trace.h"
#include "interpreter/expression.h"
#include "interpreter/line_failure.h"
#include "interpreter/number_format.h"
#include "interpreter/system_variables.h"
#include "interpreter/text_bounds.h"

namespace mandibax {
namespace {

// Characters `from`..`from + count - 1` (counting from 1) of a line, as much
// of them as there is.
std::string_view columns(std::string_view line, size_t from, size_t count = std::string_view::npos) {
    if (line.size() < from) return {};
    return line.substr(from - 1, count);
}

// The team row of the current unit: the last row keyed by its IFF code.
const std::array<std::string, kUnitVarCount + 2>* teamRow(const BattleContext& ctx) {
    const std::string& code = ctx.units[ctx.state.currentUnit].iffCode;
    const std::array<std::string, kUnitVarCount + 2>* found = nullptr;
    for (int r = 1; r <= kTeamRows; ++r)
        if (ctx.state.teamTable[r][1] == code) found = &ctx.state.teamTable[r];
    return found;
}

bool lookup_user_variable(BattleContext& ctx, std::string_view word, std::string& value) {
    char kind = 0;
    int index = 0;
    if (!user_variable(word, kind, index)) return false;
    if (kind == 'v') {
        value = ctx.current().vars[index];
        return true;
    }
    auto* row = teamRow(ctx);
    if (!row) return false;
    value = (*row)[index + 1];
    return true;
}

// The line split at every blank, empty words kept, so an empty substituted
// value keeps the positions of the words after it. Entry 0 is unused.
std::vector<std::string> split_words(std::string_view line) {
    std::vector<std::string> words(1);
    size_t start = 0;
    for (;;) {
        size_t blank = line.find(' ', start);
        words.emplace_back(line.substr(start, blank == std::string_view::npos ? blank : blank - start));
        if (blank == std::string_view::npos) break;
        start = blank + 1;
    }
    return words;
}

bool is_math_operator(const std::string& w) {
    return w.size() == 1 && (w[0] == '+' || w[0] == '-' || w[0] == '*' || w[0] == '/');
}

double combine(char op, double a, double b) {
    double r = 0;
    switch (op) {
        case '+': r = a + b; break;
        case '-': r = a - b; break;
        case '*': r = a * b; break;
        default:
            if (b == 0) throw LineFailure();
            r = a / b;
    }
    if (!std::isfinite(r)) throw LineFailure();  // overflow
    return r;
}

}  // namespace

bool user_variable(std::string_view word, char& kind, int& index) {
    if (word.size() != 3 || word[0] != '~') return false;
    index = variable_index(lower_char(word[2]));
    kind = lower_char(word[1]);
    return index != 0 && (kind == 'v' || kind == 'h');
}

const std::string* team_variable(const BattleContext& ctx, int index) {
    const auto* row = teamRow(ctx);
    return row != nullptr ? &(*row)[static_cast<size_t>(index) + 1] : nullptr;
}

int variable_index(char suffix) {
    if (suffix >= '1' && suffix <= '9') return suffix - '0';
    if (suffix == '0') return 10;
    if (suffix >= 'a' && suffix <= 'z') return suffix - 'a' + 11;
    return 0;
}

bool lookup_variable(BattleContext& ctx, std::string_view word, std::string& value) {
    if (word.size() < 2) return false;
    if (word[0] == '~') return lookup_user_variable(ctx, word, value);
    if (word[0] == '#') return lookup_system_variable(ctx, word, value);
    return false;
}

// "assign", blank, two-character target, blank, value to the end of the line.
void do_assign(BattleContext& ctx) {
    BattleState& st = ctx.state;
    st.lineRecognized = 1;
    std::string_view target = columns(st.currentLine, 8, 2);
    if (target.size() != 2) return;
    int index = variable_index(target[1]);
    if (index == 0) return;
    std::string_view value = columns(st.currentLine, 11);
    if (value.size() > kMaxLineText) throw LineFailure("value too long");
    if (target[0] == 'v') {
        ctx.current().vars[index] = value;
    } else if (target[0] == 'h') {
        const std::string& code = ctx.current().iffCode;
        for (int r = 1; r <= kTeamRows; ++r)
            if (st.teamTable[r][1] == code) st.teamTable[r][index + 1] = value;
    }
}

// "math target = a op b op c ...": strictly left to right; a pair whose
// operator word is none of + - * / is skipped.
void do_math(BattleContext& ctx) {
    BattleState& st = ctx.state;
    st.lineRecognized = 1;
    std::vector<std::string> words = split_words(st.currentLine);
    const size_t count = words.size() - 1;
    words.resize(count + 3);  // words past the end read as empty
    std::string result = "0";
    for (size_t p = 4; p <= count; p += 2) {
        if (!is_math_operator(words[p + 1])) continue;
        double r = combine(words[p + 1][0], leading_number(words[p]), leading_number(words[p + 2]));
        result = format_number(r);
        words[p + 2] = result;
    }
    st.currentLine = "assign " + words[2] + " " + result;
}

// "cmath", blank, two-character target, blank, "=", blank, expression.
void do_cmath(BattleContext& ctx) {
    BattleState& st = ctx.state;
    st.lineRecognized = 1;
    std::string target(columns(st.currentLine, 7, 2));
    std::string_view expression = trim_blanks(columns(st.currentLine, 12));
    double value = 0;
    switch (evaluate_expression(expression, ctx.random, value)) {
        case EvalStatus::Ok:
            st.currentLine = "assign " + target + " " + format_number(value, LeadingZero::Keep);
            return;
        case EvalStatus::Invalid:
            st.debugLine = ">>> Unable to evaluate that expression: " + st.currentLine;
            recordit(ctx);
            return;
        case EvalStatus::LineFailure:
            throw LineFailure();
    }
}

}  // namespace mandibax
