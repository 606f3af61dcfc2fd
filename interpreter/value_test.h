// "if value" lines compiled once. Such a line names variables, so in full it
// is substituted word by word, joined, split again and its numbers read back
// from text every time it runs. Compiled, its two operands are read straight
// from the unit and the comparison made on numbers. What the line then does
// is the same: a compiled line is only used where its operands' values read
// as in full (ValueTest::ready), the operands are read where the full
// preparation reads them, before the dispatcher, and the dispatcher then
// runs the line as it runs its text (do_value_test, dispatch.h).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/battle_context.h"
#include "interpreter/conditions.h"
#include "interpreter/line_patterns.h"
#include "interpreter/line_prep.h"

namespace mandibax {

// One side of the comparison: the third or fifth word of the line.
struct ValueOperand {
    enum class Kind : uint8_t {
        Number,          // a fixed word: `number` is what it reads as
        UnitVariable,    // "~v..": vars[index]
        TeamVariable,    // "~h..": the team row's entry, or the word itself without a row
        SystemVariable,  // "#...": system variable `index`
    };
    Kind kind = Kind::Number;
    int index = 0;
    double number = 0;
    std::string word;  // TeamVariable: the word as written in lower case
};

struct ValueTest {
    ValueOperand left;
    ValueOperand right;
    ValueComparison comparison = ValueComparison::Never;
    // The command after the sixth word, run when the comparison holds, and
    // its patterns. A command naming variables is its fixed texts with the
    // values of `commandVariables` between them (one text more than values);
    // their values must be numbers, which leave the patterns as they are.
    std::string command;
    std::vector<std::string> commandTexts;
    std::vector<ValueOperand> commandVariables;
    PatternSet commandPatterns = 0;
    // Characters of the joined line besides the two operands' values.
    size_t fixedLength = 0;

    // Most variables a compiled command names.
    static constexpr size_t kMostCommandVariables = 4;
    // The texts of the unit and team variables, as ready found them for holds.
    struct Texts {
        const std::string* left = nullptr;
        const std::string* right = nullptr;
        std::array<const std::string*, kMostCommandVariables> command{};
    };
    // True when the operands' values read as in full: each a single word
    // that adds no pattern to the line, and the line within its length
    // bound. Reads only; the caller falls back to the full preparation when
    // false.
    bool ready(const BattleContext& ctx, Texts& texts) const;
    // Whether the comparison holds, reading the operands and the command's
    // variables in the line's order; `texts` from ready, with nothing changed
    // between. `command` is then the command's text.
    bool holds(BattleContext& ctx, const Texts& texts, std::string& command) const;
};

// The compiled form of a kept line that NeedsFinish, as split_for_substitution
// split it, or null when the line is not a plain "if value" line: operator
// and sixth word fixed, at most kMostCommandVariables variables in the
// command, no header, nothing but the IfValue pattern.
std::unique_ptr<ValueTest> compile_value_test(const LineWords& words);

}  // namespace mandibax
