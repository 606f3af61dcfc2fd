#include "interpreter/program_check.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "base/battle_context.h"
#include "base/headless_front_end.h"
#include "base/text_format.h"
#include "editor/program_file.h"
#include "interpreter/conditions.h"
#include "interpreter/dispatch.h"
#include "interpreter/line_prep.h"
#include "interpreter/variables.h"

namespace mandibax {
namespace {

constexpr int kCheckedUnit = 1;
// Lines 1..2001 run; line 2002 holds whatever lies beyond.
constexpr int kLastRunLine = kMaxLines - 1;
// The dispatcher is handed each line as if it were line 2001, so it stands
// at 2002 afterwards unless a "goto" or "gosub" found its label: those never
// land beyond 2001.
constexpr int16_t kNoJump = kMaxLines;
// What the variables hold while a line runs, so an assignment shows.
constexpr std::string_view kUnassigned = "\x01";
// The scratch unit's team, so "~h" words name variables as they do in a team.
constexpr std::string_view kScratchTeam = "check";
// What the dispatcher records for a line that failed.
constexpr std::string_view kFatalRecord = " Fatal error >> ";

bool begins(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool is_condition_line(std::string_view line) {
    return begins(line, "if ") && line.find(':') == std::string_view::npos;
}

// The text after the first word, trimmed.
std::string_view after_first_word(std::string_view line) {
    size_t blank = line.find(' ');
    return blank == std::string_view::npos ? std::string_view() : trim_blanks(line.substr(blank + 1));
}

int line_of_offset(std::string_view text, size_t offset) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// The condition a line begins with, whichever of the language's conditions it is.
ConditionTest matching_condition(BattleContext& ctx, std::string_view line) {
    using Test = ConditionTest (*)(const BattleContext&, std::string_view);
    for (Test test : {ready_conditions, bump_conditions, heading_shield_conditions, amount_conditions,
                      scan_conditions, no_ammo_condition}) {
        ConditionTest t = test(ctx, line);
        if (t.result != ConditionTest::NoMatch) return t;
    }
    return if_value(ctx, line);
}

// Where, in `raw`, the first `count` characters that are not blanks or tabs
// end. Line preparation only changes blanks, so this maps a place in the
// prepared line back to the line as typed.
size_t raw_offset_of(std::string_view raw, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (seen == count) return i;
        if (raw[i] != ' ' && raw[i] != '\t') ++seen;
    }
    return raw.size();
}

size_t non_blank_count(std::string_view text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return c != ' '; }));
}

}  // namespace

ProgramChecker::ProgramChecker()
    : frontEnd_(std::make_unique<HeadlessFrontEnd>()), ctx_(std::make_unique<BattleContext>()) {
    BattleContext& ctx = *ctx_;
    ctx.frontEnd = frontEnd_.get();
    frontEnd_->inputAnswer.reset();
    frontEnd_->labelsShown = false;
    ctx.random.setFixedSeed(1);
    ctx.settings.markedUnit = kCheckedUnit;
    ctx.settings.debugMarked = false;
    BattleState& st = ctx.state;
    st.currentUnit = kCheckedUnit;
    st.unitCount = 1;
    st.aliveCount = 1;
    st.running = 1;
}

ProgramChecker::~ProgramChecker() = default;

// The unit as a battle starts it, in the middle of an empty arena; only its
// open blocks carry over from line to line, as they do in a battle.
void ProgramChecker::resetUnit() {
    BattleContext& ctx = *ctx_;
    BattleState& st = ctx.state;
    Unit& u = ctx.units[kCheckedUnit];
    u.dead = 0;
    u.damage = 0;
    u.fuel = static_cast<int16_t>(ctx.settings.startFuel);
    u.ammo = static_cast<int16_t>(ctx.settings.startAmmo);
    u.burnRate = 1;
    u.heading = kNorth;
    u.x = static_cast<int16_t>(st.cellWidth * (kMapCols / 2));
    u.y = static_cast<int16_t>(st.cellHeight * (kMapRows / 2));
    u.bumped = 0;
    u.shield = 0;
    u.heat = 0;
    u.cloaked = 0;
    u.layingMines = 0;
    u.missileInFlight = 0;
    u.grenadeInFlight = 0;
    // One return address, so "return" finds one as it does after a "gosub".
    u.gosubDepth = 1;
    u.gosubStack[1] = kNoJump;
    // Traced, so a line that fails leaves the dispatcher's fatal-error record.
    u.debugOn = 1;
    u.iffCode = kScratchTeam;
    for (std::string& v : u.vars) v.clear();
    // "iff code" lines store their codes in the table: it starts afresh.
    for (auto& row : st.teamTable)
        for (std::string& cell : row) cell.clear();
    st.teamTable[1][1] = kScratchTeam;
    st.teamRowNext = 2;
    for (int i = 1; i <= st.wordCount && i <= kWordLimit; ++i) st.words[i].clear();
    st.wordCount = 0;
    st.grid = Grid{};
    st.currentUnit = kCheckedUnit;
    st.running = 1;
    st.summary.clear();
    ctx.debugBuffer.clear();
}

// The program store as the loader fills it.
void ProgramChecker::loadProgram(const std::vector<std::string>& lines) {
    Unit& u = ctx_->units[kCheckedUnit];
    u.programLines.clear_all();
    int next = 1;
    for (const std::string& line : lines) {
        u.programLines[next] = line;
        if (next < kMaxLines) ++next;
    }
    u.ifDepth = 0;
    for (std::string& entry : u.ifStack) entry.clear();
}

std::vector<ProgramFinding> ProgramChecker::check(std::string_view programText) {
    using namespace finding_text;
    BattleContext& ctx = *ctx_;
    BattleState& st = ctx.state;
    Unit& u = ctx.units[kCheckedUnit];
    // Saving adds a line end, so the last line counts even without one.
    const std::vector<std::string> lines =
        program_lines(ProgramText{ProgramForm::Enciphered, std::string(programText) + "\r\n"});
    loadProgram(lines);

    std::vector<ProgramFinding> findings;
    auto report = [&](int line, std::string message, bool information = false) {
        findings.push_back(ProgramFinding{line, information, std::move(message)});
    };
    struct OpenBlock {
        int line;
        bool badCondition;   // its condition was reported: its lines are not again
    };
    std::vector<OpenBlock> open;

    const int last = std::min(static_cast<int>(lines.size()), kLastRunLine);
    for (int k = 1; k <= last; ++k) {
        const std::string& raw = lines[static_cast<size_t>(k) - 1];
        const bool skipped = is_skipped_line(raw);

        // Debug mode judges each line by the stored line that follows it.
        st.currentLine.clear();
        st.lineRecognized = 1;
        u.lineNumber = static_cast<int16_t>(k);
        const bool ifWithoutValue = line_recognition(ctx) == LineRecognition::IfMissingValue;
        if (ifWithoutValue) report(k, std::string(skipped ? kCommentIfMissingValue : kIfMissingValue));
        if (skipped) continue;

        resetUnit();
        if (raw.find(':') != std::string::npos) {
            for (const OpenBlock& b : open) report(b.line, std::string(kBlockClosedByLabel) + std::to_string(k));
            open.clear();
        }
        const int depthBefore = u.ifDepth;
        const bool insideBadBlock =
            std::any_of(open.begin(), open.end(), [](const OpenBlock& b) { return b.badCondition; });

        std::string line = raw;
        st.lineRecognized = 0;
        if (!prepare_line(ctx, line)) {
            std::string probe = raw;
            const bool blockLine = prepare_without_blocks(probe) == LinePreparation::NeedsBlocks;
            report(k, std::string(!blockLine              ? kTooManyWords
                                  : depthBefore == 0      ? kEndIfWithoutBlock
                                  : depthBefore >= kIfStackSize ? kTooDeep
                                                          : kTooManyWords));
            continue;
        }
        if (u.ifDepth > depthBefore) open.push_back({k, false});
        if (u.ifDepth < depthBefore && !open.empty()) open.pop_back();

        // Variable words nothing replaced stay in the line as written.
        std::set<std::string> unknown;
        for (int i = 1; i <= st.wordCount && i <= kWordLimit; ++i) {
            const std::string& w = st.words[i];
            if (w.size() < 2 || raw.find(w) == std::string::npos || !unknown.insert(w).second) continue;
            if (w[0] == '~') report(k, std::string(kUnknownVariable) + w);
            const auto second = static_cast<unsigned char>(w[1]);
            if (w[0] == '#' && (std::isalpha(second) || second == '_'))
                report(k, std::string(kUnknownSystemVariable) + w);
        }

        st.currentLine = lower_case(trim_blanks(line));
        for (int i = 1; i <= kUnitVarCount; ++i) u.vars[i] = kUnassigned;
        for (size_t i = 2; i < st.teamTable[1].size(); ++i) st.teamTable[1][i] = kUnassigned;
        u.lineNumber = kNoJump - 1;
        st.debugLine.clear();
        ctx.everyConditionMet = true;
        do_action(ctx);
        ctx.everyConditionMet = false;
        // The record is made even when the trace leaves it out.
        const bool failed = st.debugLine.find(kFatalRecord) != std::string::npos;
        const bool jumped = u.lineNumber != kNoJump;
        bool assigned = false;
        for (int i = 1; i <= kUnitVarCount; ++i) assigned |= u.vars[i] != kUnassigned;
        for (size_t i = 2; i < st.teamTable[1].size(); ++i) assigned |= st.teamTable[1][i] != kUnassigned;
        // The stored line after it is judged on its own line above.
        u.lineNumber = 0;
        const LineRecognition recognition = line_recognition(ctx);
        const std::string final(trim_blanks(st.currentLine));

        if (failed) {
            report(k, std::string(kFailsWhenRun));
        } else if (recognition == LineRecognition::Unrecognized) {
            report(k, std::string(kUnrecognized) + final);
        } else if (recognition == LineRecognition::IfMissingThen) {
            report(k, std::string(kIfMissingThen) + final);
        } else if (is_condition_line(final) && !ifWithoutValue) {
            // Every condition the language knows was taken as met, so an
            // "if" line still standing is one it does not know.
            // Named as typed: the variables in it were substituted away.
            std::string_view typed = trim_blanks(raw);
            const bool typedHere = typed.size() >= 3 && lower_case(typed.substr(0, 3)) == "if ";
            if (!insideBadBlock) report(k, std::string(kUnknownCondition) + (typedHere ? std::string(typed) : final));
            if (u.ifDepth > depthBefore && !open.empty()) open.back().badCondition = true;
        }
        if ((begins(final, "goto") || begins(final, "gosub")) && !jumped)
            report(k, std::string(kMissingLabel) + std::string(after_first_word(final)));
        if (begins(final, "assign") && !assigned) {
            std::string_view target = after_first_word(final);
            report(k, std::string(kNotAVariable) + std::string(target.substr(0, target.find(' '))));
        }
    }
    for (const OpenBlock& b : open) report(b.line, std::string(kBlockNotClosed));

    for (size_t k = static_cast<size_t>(kLastRunLine); k < lines.size(); ++k) {
        if (is_skipped_line(lines[k])) continue;
        report(static_cast<int>(k) + 1, std::string(kNeverRuns));
        break;
    }
    const size_t password = password_mention(programText);
    if (password != std::string_view::npos) report(line_of_offset(programText, password), std::string(kPassword), true);

    std::stable_sort(findings.begin(), findings.end(),
                     [](const ProgramFinding& a, const ProgramFinding& b) { return a.line < b.line; });
    return findings;
}

LineReading ProgramChecker::readLine(std::string_view raw) {
    LineReading reading;
    if (is_skipped_line(raw)) {
        reading.kind = raw.find(';') != std::string_view::npos ? LineReading::Kind::Comment : LineReading::Kind::Blank;
        return reading;
    }
    if (raw.find(':') != std::string_view::npos) {
        reading.kind = LineReading::Kind::Label;
        return reading;
    }
    reading.kind = LineReading::Kind::Statement;
    BattleContext& ctx = *ctx_;
    BattleState& st = ctx.state;
    Unit& u = ctx.units[kCheckedUnit];
    resetUnit();
    u.ifDepth = 0;
    for (std::string& entry : u.ifStack) entry.clear();

    // Variables are read as plain words of the same length: their values
    // are unknown here, and the line keeps its shape.
    std::string line(raw);
    std::replace_if(line.begin(), line.end(), [](char c) { return c == '~' || c == '#'; }, 'x');
    std::string probe = line;
    reading.blockWord = prepare_without_blocks(probe) == LinePreparation::NeedsBlocks;
    st.lineRecognized = 0;
    if (!prepare_line(ctx, line)) return reading;   // "end if" with no block open: a block word

    const std::string prepared = lower_case(trim_blanks(line));
    std::string_view rest = prepared;
    while (begins(rest, "if ")) {
        ConditionTest c = matching_condition(ctx, rest);
        if (c.result == ConditionTest::NoMatch) break;
        rest = rest.substr(std::min(c.commandStart, rest.size()));
        if (c.trimCommand) rest = trim_blanks(rest);
    }
    const size_t taken = prepared.size() - rest.size();
    if (taken > 0) {
        reading.conditionLength = raw_offset_of(raw, non_blank_count(std::string_view(prepared).substr(0, taken)));
        st.lineRecognized = 0;   // the command after a condition is judged afresh
    }
    if (begins(rest, "if ")) {
        reading.recognized = false;
        return reading;
    }
    st.currentLine = std::string(rest);
    u.lineNumber = kNoJump - 1;
    do_action(ctx);
    u.lineNumber = 0;
    reading.recognized = line_recognition(ctx) == LineRecognition::Recognized;
    return reading;
}

VariableKind ProgramChecker::variableKind(std::string_view word) {
    const std::string lowered = lower_case(word);
    if (lowered.size() < 2 || (lowered[0] != '~' && lowered[0] != '#')) return VariableKind::None;
    resetUnit();
    std::string value;
    if (!lookup_variable(*ctx_, lowered, value)) return VariableKind::None;
    if (lowered[0] == '#') return VariableKind::System;
    return lowered[1] == 'h' ? VariableKind::Team : VariableKind::Unit;
}

}  // namespace mandibax
