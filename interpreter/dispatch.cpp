#include "interpreter/dispatch.h"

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

void mark_own_cell(BattleContext& ctx) {
    const int slot = ctx.state.currentUnit;
    const int row = unit_row(ctx, slot), col = unit_column(ctx, slot);
    if (inside_grid(row, col))
        ctx.state.grid[row][col] = static_cast<int16_t>(slot);
}

// Whoever fills the word list sets wordCount; only those words need emptying,
// which spares every pass a walk over all hundred entries.
void empty_words(BattleState& st) {
    const int n = st.wordCount < kWordLimit ? st.wordCount : kWordLimit;
    for (int i = 1; i <= n; ++i) st.words[i].clear();
    st.wordCount = 0;
}

// One pass over the command patterns, in the language's fixed order. Every
// pattern is tested even after an earlier one matched, so one line can run
// several commands; a met condition stops the pass and dispatches its command.
PassEnd dispatch_pass(BattleContext& ctx) {
    BattleState& st = ctx.state;
    Unit& u = ctx.current();

    ctx.fe().yield();
    empty_words(st);
    mark_own_cell(ctx);
    if (u.ammo > kMaxShownAmount) u.ammo = kMaxShownAmount;
    if (u.damage > kMaxShownAmount) u.damage = kMaxShownAmount;
    if (contains(st.currentLine, "password") && !password_guard(ctx)) return PassEnd::DispatchEnded;
    update_debug_overlay(ctx);

    // `t` views currentLine; it is taken again after every call that may
    // rewrite the line.
    std::string_view t;
    bool isIf = false;  // only lines beginning "if " can hold a condition
    auto refresh = [&] {
        t = trim_blanks(st.currentLine);
        isIf = begins(t, "if ");
    };
    refresh();
    auto condition = [&](const ConditionTest& test) {
        if (test.result == ConditionTest::NotMet && !ctx.everyConditionMet) st.lineRecognized = 1;
        return test.result == ConditionTest::Met ||
               (test.result == ConditionTest::NotMet && ctx.everyConditionMet);
    };

    if (t == "move forward" || t == "move backward") {
        MoveOutcome moved = move_command(ctx, t == "move forward");
        if (moved == MoveOutcome::NoFuel) return PassEnd::DispatchEnded;
        if (moved == MoveOutcome::OffGrid) throw LineFailure("move off the grid");
    }
    if (begins(t, "assign")) {
        st.lineRecognized = 1;
        do_assign(ctx);
        refresh();
    }
    if (t == "lay mines on") lay_mines(ctx, true);
    if (t == "launch missile") launch_missile(ctx);
    if (t == "launch grenade") launch_grenade(ctx);
    if (begins(t, "set grenade fuse")) set_grenade_fuse(ctx);
    if (isIf) {
        ConditionTest c = ready_conditions(ctx, t);
        if (condition(c)) return condition_met(ctx, t, c);
    }
    if (t == "lay mines off") lay_mines(ctx, false);
    if ((t == "turn right" || t == "turn left") && !turn_command(ctx, t == "turn right" ? 'R' : 'L'))
        return PassEnd::DispatchEnded;
    if (isIf) {
        ConditionTest c = bump_conditions(ctx, t);
        if (condition(c)) return condition_met(ctx, t, c);
    }
    if (begins(t, "goto")) {
        if (!goto_command(ctx)) return PassEnd::DispatchEnded;
    } else if (begins(t, "gosub")) {
        if (!gosub_command(ctx)) return PassEnd::DispatchEnded;
    } else if (begins(t, "return")) {
        return_command(ctx);
    }
    if (begins(t, "iff code")) iff_code(ctx);
    if (begins(t, "data link")) {
        dlink(ctx);
        refresh();
    }
    if (t == "generate random") generate_random(ctx);
    if (t == "raise shield") set_shield(ctx, true);
    if (t == "lower shield") set_shield(ctx, false);
    if (t == "beep") beep_command(ctx);
    if (t == "cloak on") cloak_on(ctx);
    if (t == "cloak off") cloak_off(ctx);
    if (isIf) {
        ConditionTest c = if_value(ctx, t);
        if (condition(c)) return condition_met(ctx, t, c);
    }
    if (t == "debug on") debug_on(ctx);
    if (t == "debug off") debug_off(ctx);
    if (begins(t, "math")) {
        st.lineRecognized = 1;
        do_math(ctx);
        // The rewritten "assign" line is dispatched next; a line that could
        // not be rewritten runs no further command.
        return begins(trim_blanks(st.currentLine), "assign") ? PassEnd::NextPass : PassEnd::LoopDone;
    }
    if (begins(t, "cmath")) {
        st.lineRecognized = 1;
        do_cmath(ctx);
        refresh();
        if (begins(t, "assign")) return PassEnd::NextPass;
    }
    if (isIf) {
        ConditionTest c = heading_shield_conditions(ctx, t);
        if (condition(c)) return condition_met(ctx, t, c);
    }
    if (t == "attempt repairs") attempt_repairs(ctx);
    if (isIf) {
        ConditionTest c = amount_conditions(ctx, t);
        if (condition(c)) return condition_met(ctx, t, c);
    }
    if (contains(t, "scan")) {
        scanner(ctx);
        st.lineRecognized = 1;
        refresh();
    }
    if (isIf) {
        ConditionTest c = scan_conditions(ctx, t);
        if (condition(c)) return condition_met(ctx, t, c);
        c = no_ammo_condition(ctx, t);
        if (condition(c)) return condition_met(ctx, t, c);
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

void finish_dispatch(BattleContext& ctx) {
    weapon(ctx);
    if (ctx.state.redrawRequest == 1 && ctx.current().dead == 0) {
        redraw_unit(ctx);
        ctx.state.redrawRequest = 0;
    }
    // Recognition only writes trace records; skip its text work when none is kept.
    if (debug_wanted(ctx)) recognition(ctx);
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

void do_action(BattleContext& ctx) {
    Unit& u = ctx.current();
    if (u.dead == 1) return;
    if (u.damage >= ctx.settings.maxDamage) {
        unit_dies(ctx);
        return;
    }
    ++u.lineNumber;
    if (u.lineNumber > kMaxLines) return;
    announce_marked_line(ctx);
    try {
        PassEnd end;
        do {
            end = dispatch_pass(ctx);
        } while (end == PassEnd::NextPass);
        if (end == PassEnd::LoopDone) finish_dispatch(ctx);
    } catch (const LineFailure&) {
        // A failed line ends this line only; the unit goes on with the next.
        // Anything else thrown here is a fault of the game, not of the
        // program, and is left to surface.
        if (debug_wanted(ctx)) write_record(ctx, u.name + " Fatal error >> ", ctx.state.currentLine);
    }
}

}  // namespace mandibax
