#include "interpreter/value_test.h"

#include <vector>

#include "base/text_format.h"
#include "interpreter/system_variables.h"
#include "interpreter/text_bounds.h"
#include "interpreter/variables.h"

namespace mandibax {
namespace {

using Kind = ValueOperand::Kind;

// Most characters a system variable's number can take when written.
constexpr size_t kLongestNumberText = 32;
// A line with more words than this is left to the full preparation, which
// knows where the word list ends.
constexpr size_t kMostWords = 90;

bool contains_lower(std::string_view text, std::string_view lower) {
    if (text.size() < lower.size()) return false;
    for (size_t i = 0; i + lower.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < lower.size() && lower_char(text[i + k]) == lower[k]) ++k;
        if (k == lower.size()) return true;
    }
    return false;
}

// A value substituted for one word leaves the line's words and patterns as
// they are: one word (an empty one stays a word, as the operands are never
// first or last), naming no pattern found anywhere in a line.
bool plain_word(std::string_view value) {
    return value.find(' ') == std::string_view::npos && !contains_lower(value, "scan") &&
           !contains_lower(value, "password");
}

// What a variable word resolves to, as the lookup of line preparation
// resolves it; Number for a word that names no variable and stays.
ValueOperand resolve(std::string_view lowered, const std::string& variable) {
    ValueOperand op;
    op.word.assign(lowered);
    if (!variable.empty() && variable[0] == '~' && variable.size() == 3) {
        const int index = variable_index(variable[2]);
        if (index != 0 && (variable[1] == 'v' || variable[1] == 'h')) {
            op.kind = variable[1] == 'v' ? Kind::UnitVariable : Kind::TeamVariable;
            op.index = index;
            return op;
        }
    }
    if (!variable.empty() && variable[0] == '#') {
        if (int id = system_variable_id(variable)) {
            op.kind = Kind::SystemVariable;
            op.index = id;
            return op;
        }
    }
    op.number = leading_number(lowered);
    return op;
}

// The text a variable operand substitutes, null for the other kinds.
const std::string* variable_text(const BattleContext& ctx, const ValueOperand& op) {
    if (op.kind == Kind::UnitVariable) return &ctx.units[ctx.state.currentUnit].vars[static_cast<size_t>(op.index)];
    if (op.kind == Kind::TeamVariable) {
        const std::string* value = team_variable(ctx, op.index);
        return value != nullptr ? value : &op.word;
    }
    return nullptr;
}

bool operand_ready(const BattleContext& ctx, const ValueOperand& op, size_t& length) {
    if (op.kind == Kind::SystemVariable) {
        length += kLongestNumberText;
        return system_variable_is_number(ctx, op.index);
    }
    const std::string* text = variable_text(ctx, op);
    if (text == nullptr) return true;
    length += text->size();
    return plain_word(*text);
}

double operand_value(BattleContext& ctx, const ValueOperand& op) {
    switch (op.kind) {
        case Kind::Number: return op.number;
        case Kind::SystemVariable: return system_variable_number(ctx, op.index);
        case Kind::UnitVariable:
        case Kind::TeamVariable: break;
    }
    return leading_number(*variable_text(ctx, op));
}

}  // namespace

bool ValueTest::ready(const BattleContext& ctx) const {
    size_t length = fixedLength;
    return operand_ready(ctx, left, length) && operand_ready(ctx, right, length) && length <= kMaxLineText;
}

bool ValueTest::holds(BattleContext& ctx) const {
    const double a = operand_value(ctx, left);
    const double b = operand_value(ctx, right);
    return value_holds(comparison, a, b);
}

std::unique_ptr<ValueTest> compile_value_test(const std::string& text, const LineWords& split) {
    if (!split.known || !split.substitutes || split.headerPossible) return nullptr;
    // The words that stay once the line is trimmed: with blanks collapsed
    // only the first and last word can be empty.
    std::vector<const LineWords::Word*> words;
    for (const LineWords::Word& w : split.words)
        if (w.size > 0) words.push_back(&w);
    if (words.size() < 7 || words.size() > kMostWords) return nullptr;
    auto lowered = [&](size_t k) {
        return std::string_view(split.lowered).substr(words[k]->start, words[k]->size);
    };
    auto fixed = [&](size_t k) { return resolve(lowered(k), words[k]->variable).kind == Kind::Number; };
    for (size_t k = 0; k < words.size(); ++k)
        if (k != 2 && k != 4 && !fixed(k)) return nullptr;
    if (lowered(0) != "if" || !lowered(1).starts_with("value")) return nullptr;

    auto test = std::make_unique<ValueTest>();
    test->left = resolve(lowered(2), words[2]->variable);
    test->right = resolve(lowered(4), words[4]->variable);
    test->comparison = value_comparison(lowered(3));
    // The joined line as the dispatcher would see it with "0" for each
    // operand: its patterns must be those of "if value" alone.
    std::string joined;
    for (size_t k = 0; k < words.size(); ++k) {
        if (k > 0) joined += ' ';
        const bool operand = k == 2 || k == 4;
        const ValueOperand& op = k == 2 ? test->left : test->right;
        joined += operand && op.kind != Kind::Number ? std::string_view("0") : lowered(k);
        if (k > 6) test->command += ' ';
        if (k >= 6) test->command += lowered(k);
    }
    if (line_patterns(joined) != pattern_bit(LinePattern::IfValue)) return nullptr;
    test->commandPatterns = line_patterns(trim_blanks(test->command));
    // Every word of the stored split counts a blank before it.
    for (const LineWords::Word& w : split.words) test->fixedLength += 1 + w.size;
    for (const ValueOperand* op : {&test->left, &test->right})
        if (op->kind != Kind::Number) test->fixedLength -= op->word.size();
    if (test->fixedLength + 2 * kLongestNumberText > kMaxLineText) return nullptr;
    return test;
}

}  // namespace mandibax
