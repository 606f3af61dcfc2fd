#include "interpreter/dispatch.h"

#include <bit>
#include <string>
#include <string_view>

#include "mechanics/arena_cells.h"
#include "base/text_format.h"
#include "interpreter/action_commands.h"
#include "interpreter/conditions.h"
#include "interpreter/debug_commands.h"
#include "interpreter/flow_control.h"
#include "interpreter/line_failure.h"
#include "interpreter/unit_death.h"
#include "interpreter/unit_redraw.h"
#include "interpreter/value_test.h"
#include "mechanics/movement.h"
#include "interpreter/variables.h"
#include "mechanics/data_link.h"
#include "mechanics/scanning.h"
#include "mechanics/weapon.h"

namespace mandibax {
namespace {

constexpr int kMaxShownAmount = 99;

enum class PassEnd {
    NextPass,       // the line was replaced (met condition, "math"): dispatch it
    LoopDone,       // go on with the weapon step, the redraw and the recognition
    DispatchEnded,  // nothing more happens for this line
};

bool contains(std::string_view line, std::string_view text) {
    return line.find(text) != std::string_view::npos;
}

// Most lines differ from a pattern in their first character; testing it first
// keeps the two dozen prefix tests of a pass cheap.
inline bool begins(std::string_view line, std::string_view pattern) {
    return line.size() >= pattern.size() && line[0] == pattern[0] &&
           std::char_traits<char>::compare(line.data(), pattern.data(), pattern.size()) == 0;
}

// A met condition: its command part becomes the line and is dispatched anew.
PassEnd condition_met(BattleContext& ctx, std::string_view trimmed, const ConditionTest& t) {
    std::string& line = ctx.state.currentLine;
    size_t begin = static_cast<size_t>(trimmed.data() - line.data()) + t.commandStart;
    size_t end = static_cast<size_t>(trimmed.data() - line.data()) + trimmed.size();
    if (t.trimCommand) {
        while (begin < end && line[begin] == ' ') ++begin;
        while (end > begin && line[end - 1] == ' ') --end;
    }
    line.resize(end);
    line.erase(0, begin);
    if (debug_wanted(ctx)) write_record(ctx, ">>> condition met executing command: ", line);
    ctx.state.lineRecognized = 0;
    return PassEnd::NextPass;
}

// The cell of a unit's position, remembered for the position last asked:
// every pass asks, mostly for the same unit standing where it stood, and the
// two divisions cost more than the rest of the pass's start.
struct OwnCell {
    int x = 0, y = 0, width = 0, height = 0;
    int row = 0, col = 0;
};

[[gnu::always_inline]] inline void mark_own_cell(BattleContext& ctx) {
    const int slot = ctx.state.currentUnit;
    const Unit& u = ctx.units[slot];
    thread_local OwnCell last{0, 0, 0, 0, 0, 0};
    if (u.x != last.x || u.y != last.y || ctx.state.cellWidth != last.width ||
        ctx.state.cellHeight != last.height) {
        last = {u.x, u.y, ctx.state.cellWidth, ctx.state.cellHeight, unit_row(ctx, slot), unit_column(ctx, slot)};
    }
    const int row = last.row, col = last.col;
    if (inside_grid(row, col))
        ctx.state.grid[row][col] = static_cast<int16_t>(slot);
}

// Whoever fills the word list sets wordCount; only those words need emptying,
// which spares every pass a walk over all hundred entries.
[[gnu::always_inline]] inline void empty_words(BattleState& st) {
    const int n = st.wordCount < kWordLimit ? st.wordCount : kWordLimit;
    for (int i = 1; i <= n; ++i) st.words[i].clear();
    st.wordCount = 0;
}

// What every dispatch pass does before its patterns. Inline, as are the
// steps from a fetched line to its first pass: a line costs a few hundred
// instructions, and each call level a dozen of them.
[[gnu::always_inline]] inline void begin_pass(BattleContext& ctx) {
    Unit& u = ctx.current();
    ctx.fe().yield();
    empty_words(ctx.state);
    mark_own_cell(ctx);
    if (u.ammo > kMaxShownAmount) u.ammo = kMaxShownAmount;
    if (u.damage > kMaxShownAmount) u.damage = kMaxShownAmount;
}

// The patterns of a pass that come after `p`.
constexpr PatternSet patterns_after(LinePattern p) { return kPassPatterns & ~((pattern_bit(p) << 1) - 1); }

// One pass over the command patterns, in the language's fixed order. Every
// pattern is tested even after an earlier one matched, so one line can run
// several commands; a met condition stops the pass and dispatches its command.
// `patterns` are those of the line as it enters the pass; a handler that may
// rewrite the line has the rest of the order looked up again. On return
// `patterns` are those of the line as it stands.
PassEnd dispatch_pass(BattleContext& ctx, PatternSet& patterns) {
    BattleState& st = ctx.state;
    begin_pass(ctx);
    if ((patterns & pattern_bit(LinePattern::Password)) != 0 && !password_guard(ctx)) return PassEnd::DispatchEnded;
    update_debug_overlay(ctx);

    // `t` views currentLine; it is taken again after every call that may
    // rewrite the line.
    std::string_view t = trim_blanks(st.currentLine);
    PatternSet todo = patterns & kPassPatterns;
    auto look_again = [&](LinePattern after) {
        t = trim_blanks(st.currentLine);
        patterns = line_patterns(t);
        todo = patterns & patterns_after(after);
    };
    auto condition = [&](const ConditionTest& test) {
        if (test.result == ConditionTest::NotMet && !ctx.everyConditionMet) st.lineRecognized = 1;
        return test.result == ConditionTest::Met ||
               (test.result == ConditionTest::NotMet && ctx.everyConditionMet);
    };

    using P = LinePattern;
    while (todo != 0) {
        const auto p = static_cast<P>(std::countr_zero(todo));
        todo &= todo - 1;
        switch (p) {
            case P::Move: {
                MoveOutcome moved = move_command(ctx, t == "move forward");
                if (moved == MoveOutcome::NoFuel) return PassEnd::DispatchEnded;
                if (moved == MoveOutcome::OffGrid) throw LineFailure("move off the grid");
                break;
            }
            case P::Assign:
                // The assignment reads the line and leaves it as it is.
                st.lineRecognized = 1;
                do_assign(ctx);
                break;
            case P::LayMinesOn: lay_mines(ctx, true); break;
            case P::LaunchMissile: launch_missile(ctx); break;
            case P::LaunchGrenade: launch_grenade(ctx); break;
            case P::SetGrenadeFuse: set_grenade_fuse(ctx); break;
            case P::ReadyCondition: {
                ConditionTest c = ready_conditions(ctx, t);
                if (condition(c)) return condition_met(ctx, t, c);
                break;
            }
            case P::LayMinesOff: lay_mines(ctx, false); break;
            case P::Turn:
                if (!turn_command(ctx, t == "turn right" ? 'R' : 'L')) return PassEnd::DispatchEnded;
                break;
            case P::BumpCondition: {
                ConditionTest c = bump_conditions(ctx, t);
                if (condition(c)) return condition_met(ctx, t, c);
                break;
            }
            case P::Jump:
                if (begins(t, "goto")) {
                    if (!goto_command(ctx)) return PassEnd::DispatchEnded;
                } else if (begins(t, "gosub")) {
                    if (!gosub_command(ctx)) return PassEnd::DispatchEnded;
                } else {
                    return_command(ctx);
                }
                break;
            case P::IffCode: iff_code(ctx); break;
            case P::DataLink:
                dlink(ctx);
                look_again(p);
                break;
            case P::GenerateRandom: generate_random(ctx); break;
            case P::RaiseShield: set_shield(ctx, true); break;
            case P::LowerShield: set_shield(ctx, false); break;
            case P::Beep: beep_command(ctx); break;
            case P::CloakOn: cloak_on(ctx); break;
            case P::CloakOff: cloak_off(ctx); break;
            case P::IfValue: {
                ConditionTest c = if_value(ctx, t);
                if (condition(c)) return condition_met(ctx, t, c);
                break;
            }
            case P::DebugOn: debug_on(ctx); break;
            case P::DebugOff: debug_off(ctx); break;
            case P::Math:
                st.lineRecognized = 1;
                do_math(ctx);
                patterns = line_patterns(trim_blanks(st.currentLine));
                // The rewritten "assign" line is dispatched next; a line that could
                // not be rewritten runs no further command.
                return (patterns & pattern_bit(P::Assign)) != 0 ? PassEnd::NextPass : PassEnd::LoopDone;
            case P::Cmath:
                st.lineRecognized = 1;
                do_cmath(ctx);
                look_again(p);
                if ((patterns & pattern_bit(P::Assign)) != 0) return PassEnd::NextPass;
                break;
            case P::HeadingShieldCondition: {
                ConditionTest c = heading_shield_conditions(ctx, t);
                if (condition(c)) return condition_met(ctx, t, c);
                break;
            }
            case P::AttemptRepairs: attempt_repairs(ctx); break;
            case P::AmountCondition: {
                ConditionTest c = amount_conditions(ctx, t);
                if (condition(c)) return condition_met(ctx, t, c);
                break;
            }
            case P::Scan:
                // A scan reads the line and leaves it as it is.
                scanner(ctx);
                st.lineRecognized = 1;
                break;
            case P::ScanCondition: {
                ConditionTest c = scan_conditions(ctx, t);
                if (condition(c)) return condition_met(ctx, t, c);
                break;
            }
            case P::NoAmmoCondition: {
                ConditionTest c = no_ammo_condition(ctx, t);
                if (condition(c)) return condition_met(ctx, t, c);
                break;
            }
            case P::Weapon:
            case P::Password:
                break;
        }
    }
    return PassEnd::LoopDone;
}

// The messages of debug mode about lines nothing recognised.
void recognition(BattleContext& ctx) {
    const std::string& line = ctx.state.currentLine;
    switch (line_recognition(ctx)) {
        case LineRecognition::Unrecognized:
            write_record(ctx, "??? Unrecognized command ??? >>> ", line);
            break;
        case LineRecognition::IfMissingThen:
            write_record(ctx, "??? IF statement missing THEN ??? >>> ", line);
            break;
        case LineRecognition::IfMissingValue:
            write_record(ctx,
                         "??? Advanced IF statement missing variables without VALUE keyword  on or "
                         "near this line ??? >>> ",
                         line);
            break;
        case LineRecognition::Recognized:
            break;
    }
}

void finish_dispatch(BattleContext& ctx, PatternSet patterns) {
    if ((patterns & pattern_bit(LinePattern::Weapon)) != 0) weapon(ctx);
    if (ctx.state.redrawRequest == 1 && ctx.current().dead == 0) {
        redraw_unit(ctx);
        ctx.state.redrawRequest = 0;
    }
    // Recognition only writes trace records; skip its text work when none is kept.
    if (debug_wanted(ctx)) recognition(ctx);
}

// What comes before a line's first pass. False when the line does not run:
// the unit is dead or dies now, or has run past its last line.
[[gnu::always_inline]] inline bool enter_line(BattleContext& ctx) {
    Unit& u = ctx.current();
    if (u.dead == 1) return false;
    if (u.damage >= ctx.settings.maxDamage) {
        unit_dies(ctx);
        return false;
    }
    ++u.lineNumber;
    if (u.lineNumber > kMaxLines) return false;
    announce_marked_line(ctx);
    return true;
}

// Dispatches BattleState.currentLine, whose patterns are `patterns`, until a
// pass ends the line.
// `next`, when given, remembers the line of the second pass and its patterns.
[[gnu::always_inline]] inline void run_passes(BattleContext& ctx, PatternSet patterns, PatternMemo* next = nullptr) {
    PassEnd end = dispatch_pass(ctx, patterns);
    while (end == PassEnd::NextPass) {
        const std::string_view t = trim_blanks(ctx.state.currentLine);
        if (next != nullptr && next->known && t == next->text) {
            patterns = next->patterns;
        } else {
            patterns = line_patterns(t);
            if (next != nullptr) {
                next->text.assign(t);
                next->patterns = patterns;
                next->known = true;
            }
        }
        next = nullptr;
        end = dispatch_pass(ctx, patterns);
    }
    if (end == PassEnd::LoopDone) finish_dispatch(ctx, patterns);
}

// A failed line ends this line only; the unit goes on with the next.
// Anything else thrown is a fault of the game, not of the program, and is
// left to surface.
void line_failed(BattleContext& ctx) {
    if (debug_wanted(ctx)) write_record(ctx, ctx.current().name + " Fatal error >> ", ctx.state.currentLine);
}

// `known` points to the patterns of the line when they are known already.
[[gnu::always_inline]] inline void dispatch_line(BattleContext& ctx, const PatternSet* known,
                                                PatternMemo* next = nullptr) {
    if (!enter_line(ctx)) return;
    PatternSet patterns = known != nullptr ? *known : line_patterns(trim_blanks(ctx.state.currentLine));
    try {
        run_passes(ctx, patterns, next);
    } catch (const LineFailure&) {
        line_failed(ctx);
    }
}

}  // namespace

LineRecognition line_recognition(const BattleContext& ctx) {
    const BattleState& st = ctx.state;
    const Unit& u = ctx.units[st.currentUnit];
    std::string_view line = st.currentLine;
    std::string_view t = trim_blanks(line);
    using R = LineRecognition;
    R code = st.lineRecognized == 1 ? R::Recognized : R::Unrecognized;
    if (t.empty()) code = R::Recognized;
    if (contains(line, ":")) code = R::Recognized;
    if (t == "end if") code = R::Recognized;
    if (contains(line, "if")) code = contains(line, "then") ? R::Recognized : R::IfMissingThen;
    // A condition on a variable without "value" is caught on the line before
    // it, since the next stored line is the one examined.
    if (u.lineNumber >= 1 && u.lineNumber <= kMaxLines) {
        const std::string& next = u.programLines[u.lineNumber];
        if (contains(next, "if ~") || contains(next, "if #")) code = R::IfMissingValue;
    }
    if (contains(line, "iff code") || contains(line, "end if") || contains(line, "endif")) code = R::Recognized;
    return code;
}

void do_action(BattleContext& ctx) { dispatch_line(ctx, nullptr); }

void do_action(BattleContext& ctx, PatternSet patterns) { dispatch_line(ctx, &patterns); }

void do_action(BattleContext& ctx, PatternSet patterns, PatternMemo& next) { dispatch_line(ctx, &patterns, &next); }

// The pass of the "if value" line as dispatch_pass makes it for the joined
// text: its only pattern is IfValue, so nothing but the comparison runs.
void do_value_test(BattleContext& ctx, const ValueTest& test, bool holds, const std::string& command) {
    if (!enter_line(ctx)) return;
    BattleState& st = ctx.state;
    try {
        begin_pass(ctx);
        update_debug_overlay(ctx);
        if (!holds && !ctx.everyConditionMet) {
            st.lineRecognized = 1;
            finish_dispatch(ctx, pattern_bit(LinePattern::IfValue));
            return;
        }
        // The condition is met: its command becomes the line.
        st.currentLine.assign(command);
        if (debug_wanted(ctx)) write_record(ctx, ">>> condition met executing command: ", st.currentLine);
        st.lineRecognized = 0;
        run_passes(ctx, test.commandPatterns);
    } catch (const LineFailure&) {
        line_failed(ctx);
    }
}

}  // namespace mandibax
