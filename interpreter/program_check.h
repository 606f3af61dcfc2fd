// Checking a program without a battle: its lines go through the same line
// preparation, dispatcher and recognition a battle uses, on a scratch unit
// of their own, so what is reported here is what the battle would do.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mandibax {

struct BattleContext;
class HeadlessFrontEnd;

// One thing the check found, on line `line` (from 1) of the program text.
struct ProgramFinding {
    int line = 0;
    bool information = false;   // worth knowing, not a fault
    std::string message;

    bool operator==(const ProgramFinding&) const = default;
};

// How the dispatcher reads one line on its own, for the editor's colouring.
struct LineReading {
    enum class Kind { Blank, Comment, Label, Statement };
    Kind kind = Kind::Blank;
    // Characters at the start of the line (leading blanks included) that its
    // conditions take, up to and including their "then"; 0 when none.
    size_t conditionLength = 0;
    bool blockWord = false;     // opens a block (ends in "then") or closes one
    bool recognized = true;     // false: the battle would report the line
};

// What a word beginning "~" or "#" names.
enum class VariableKind { None, Unit, Team, System };

class ProgramChecker {
public:
    ProgramChecker();
    ~ProgramChecker();
    ProgramChecker(const ProgramChecker&) = delete;
    ProgramChecker& operator=(const ProgramChecker&) = delete;

    // Every finding of a program text (lines separated by CR LF or LF), in
    // line order: lines the dispatcher would not recognise, "goto"/"gosub"
    // to missing labels, blocks left open, closed twice or nested too deep,
    // lines too long to prepare, lines that fail whenever they run (division
    // by zero, too many words), lines that never run, assignments to names
    // that are no variable, variable words that name none, and (as
    // information) the line the editor takes the password from.
    std::vector<ProgramFinding> check(std::string_view programText);

    LineReading readLine(std::string_view line);
    VariableKind variableKind(std::string_view word);

private:
    void resetUnit();
    void loadProgram(const std::vector<std::string>& lines);

    std::unique_ptr<HeadlessFrontEnd> frontEnd_;
    std::unique_ptr<BattleContext> ctx_;
};

// The texts of the findings, for whoever shows or tests them.
namespace finding_text {
inline constexpr std::string_view kUnrecognized = "Unrecognized command: ";
inline constexpr std::string_view kUnknownCondition = "Unknown condition: ";
inline constexpr std::string_view kIfMissingThen = "IF statement missing THEN: ";
inline constexpr std::string_view kIfMissingValue =
    "IF on a variable needs the VALUE keyword (if value ~v1 > 3 then ...)";
inline constexpr std::string_view kCommentIfMissingValue =
    "Debug mode reports \"if ~\" or \"if #\" in this comment as an IF without VALUE";
inline constexpr std::string_view kMissingLabel = "Label not found: ";
inline constexpr std::string_view kEndIfWithoutBlock = "END IF without an open IF block";
inline constexpr std::string_view kTooDeep = "More than 50 IF blocks open at once";
inline constexpr std::string_view kTooManyWords = "More than 100 words in the line";
inline constexpr std::string_view kBlockNotClosed = "IF block not closed with END IF";
inline constexpr std::string_view kBlockClosedByLabel = "IF block not closed with END IF before the label on line ";
inline constexpr std::string_view kNotAVariable = "Not a variable (v1 to vz, h1 to hz): ";
inline constexpr std::string_view kUnknownVariable = "Not a variable (~v1 to ~vz, ~h1 to ~hz): ";
inline constexpr std::string_view kUnknownSystemVariable = "Unknown system variable: ";
inline constexpr std::string_view kFailsWhenRun =
    "This line fails when it runs: the battle skips it (a \"Fatal error\" in debug mode)";
inline constexpr std::string_view kNeverRuns = "Lines from 2,002 on never run: a program runs lines 1 to 2,001";
inline constexpr std::string_view kPassword =
    "Password: the editor asks for it before opening this file, and debug mode asks for it in battle";
}  // namespace finding_text

}  // namespace mandibax
