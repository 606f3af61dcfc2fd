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

// A number as the text of a value: it changes no pattern of the command it
// is written into, and it is a word.
bool number_word(std::string_view value) {
    if (value.empty()) return false;
    for (char c : value)
        if ((c < '0' || c > '9') && c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E') return false;
    return true;
}

// A value substituted for one word leaves the line's words and patterns as
// they are: one word (an empty one stays a word, as the operands are never
// first or last), naming no pattern found anywhere in a line.
bool plain_word(std::string_view value) {
    // Numbers, the usual values, are plain at a glance.
    return number_word(value) || (value.find(' ') == std::string_view::npos && !contains_lower(value, "scan") &&
                                  !contains_lower(value, "password"));
}

// What a variable word resolves to, as the lookup of line preparation
// resolves it; Number for a word that names no variable and stays.
ValueOperand resolve(std::string_view lowered, const std::string& variable) {
    ValueOperand op;
    op.word.assign(lowered);
    char kind = 0;
    if (user_variable(variable, kind, op.index)) {
        op.kind = kind == 'v' ? Kind::UnitVariable : Kind::TeamVariable;
        return op;
    }
    op.index = 0;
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

bool operand_ready(const BattleContext& ctx, const ValueOperand& op, size_t& length, const std::string*& text) {
    if (op.kind == Kind::SystemVariable) {
        length += kLongestNumberText;
        return system_variable_is_number(ctx, op.index);
    }
    text = variable_text(ctx, op);
    if (text == nullptr) return true;
    length += text->size();
    return plain_word(*text);
}

double operand_value(BattleContext& ctx, const ValueOperand& op, const std::string* text) {
    switch (op.kind) {
        case Kind::Number: return op.number;
        case Kind::SystemVariable: return system_variable_number(ctx, op.index);
        case Kind::UnitVariable:
        case Kind::TeamVariable: break;
    }
    return leading_number(*text);
}

}  // namespace

bool ValueTest::ready(const BattleContext& ctx, Texts& texts) const {
    size_t length = fixedLength;
    if (!operand_ready(ctx, left, length, texts.left) || !operand_ready(ctx, right, length, texts.right))
        return false;
    for (size_t k = 0; k < commandVariables.size(); ++k) {
        const ValueOperand& op = commandVariables[k];
        if (!operand_ready(ctx, op, length, texts.command[k])) return false;
        if (texts.command[k] != nullptr && !number_word(*texts.command[k])) return false;
    }
    return length <= kMaxLineText;
}

bool ValueTest::holds(BattleContext& ctx, const Texts& texts, std::string& text) const {
    const double a = operand_value(ctx, left, texts.left);
    const double b = operand_value(ctx, right, texts.right);
    if (!commandVariables.empty()) {
        // The values are read in the line's order, whether or not the
        // command runs, and written in lower case.
        thread_local std::string value;
        text = commandTexts[0];
        for (size_t k = 0; k < commandVariables.size(); ++k) {
            const ValueOperand& op = commandVariables[k];
            const std::string* written = texts.command[k];
            if (op.kind == Kind::SystemVariable) {
                lookup_system_variable(ctx, op.word, value);
                written = &value;
            }
            for (char c : *written) text += lower_char(c);
            text += commandTexts[k + 1];
        }
    }
    return value_holds(comparison, a, b);
}

std::unique_ptr<ValueTest> compile_value_test(const LineWords& split) {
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
    auto resolved = [&](size_t k) { return resolve(lowered(k), words[k]->variable); };
    for (size_t k = 0; k < 6; ++k)
        if (k != 2 && k != 4 && resolved(k).kind != Kind::Number) return nullptr;
    if (lowered(0) != "if" || !lowered(1).starts_with("value")) return nullptr;

    auto test = std::make_unique<ValueTest>();
    test->left = resolved(2);
    test->right = resolved(4);
    test->comparison = value_comparison(lowered(3));
    // The joined line as the dispatcher would see it with "0" for each
    // variable: its patterns must be those of "if value" alone. The
    // command is cut at its variables.
    std::string joined;
    test->commandTexts.emplace_back();
    size_t variableLength = 0;
    for (size_t k = 0; k < words.size(); ++k) {
        if (k > 0) joined += ' ';
        ValueOperand op = k == 2 ? test->left : k == 4 ? test->right : resolved(k);
        const bool variable = op.kind != Kind::Number;
        joined += variable ? std::string_view("0") : lowered(k);
        if (variable) variableLength += op.word.size();
        if (k < 6) continue;
        if (k > 6) test->commandTexts.back() += ' ';
        if (variable) {
            if (test->commandVariables.size() == ValueTest::kMostCommandVariables) return nullptr;
            test->commandVariables.push_back(std::move(op));
            test->commandTexts.emplace_back();
        } else {
            test->commandTexts.back() += lowered(k);
        }
    }
    if (line_patterns(joined) != pattern_bit(LinePattern::IfValue)) return nullptr;
    // With "0" for each variable; numbers in their place find the same.
    std::string command = test->commandTexts[0];
    for (size_t k = 1; k < test->commandTexts.size(); ++k) command += "0" + test->commandTexts[k];
    test->commandPatterns = line_patterns(trim_blanks(command));
    if (test->commandVariables.empty()) test->command = std::move(command);
    // Every word of the stored split counts a blank before it.
    for (const LineWords::Word& w : split.words) test->fixedLength += 1 + w.size;
    test->fixedLength -= variableLength;
    const size_t variables = 2 + test->commandVariables.size();
    if (test->fixedLength + variables * kLongestNumberText > kMaxLineText) return nullptr;
    return test;
}

}  // namespace mandibax
