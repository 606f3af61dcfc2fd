#include "interpreter/line_fetch.h"

#include <string>
#include <utility>
#include <vector>

#include "base/text_format.h"
#include "base/debug_trace.h"
#include "interpreter/debug_commands.h"
#include "interpreter/dispatch.h"
#include "interpreter/line_prep.h"
#include "interpreter/prepared_line_cache.h"
#include "interpreter/program_index.h"
#include "interpreter/text_bounds.h"
#include "interpreter/window_caption.h"
#include "mechanics/missiles.h"

namespace mandibax {
namespace {

constexpr int16_t kTurnTicks = 10;

// Past its last line the program starts again at line 1, and the blocks
// still open are abandoned, their stack entries included, so that a block
// opened after the wrap does not run under a stale condition.
void wrap_to_first_line(Unit& u) {
    u.lineNumber = 1;
    u.ifDepth = 0;
    for (int k = 1; k <= kIfStackSize; ++k) u.ifStack[k].clear();
}

// A program without a line to run: the walk the fetch makes, kept for the
// line number and the cleared blocks it leaves behind.
bool walk_empty_program(Unit& u) {
    int n = u.lineNumber;
    for (int walked = 0; walked <= kMaxLines; ++walked) {
        if (n >= kMaxLines || n < 1) {
            wrap_to_first_line(u);
            n = 1;
        }
        ++n;
    }
    u.lineNumber = static_cast<int16_t>(n);
    return false;
}

// Moves the unit's line number to the next line to run, walking over blank
// and comment lines at no cost. False when the program has no line to run.
bool fetch_line(Unit& u) {
    const std::vector<int16_t>& next = program_index(u).nextRunnable;
    const int16_t from = u.lineNumber;
    int n = from;
    if (n >= kMaxLines || n < 1) {
        wrap_to_first_line(u);
        n = 1;
    }
    if (next[n] >= kMaxLines) {
        // Nothing to run before the end: start again from the top.
        wrap_to_first_line(u);
        if (next[1] >= kMaxLines) {
            u.lineNumber = from;
            return walk_empty_program(u);
        }
        n = 1;
    }
    u.lineNumber = next[n];
    return true;
}

void set_current_line(BattleState& st, const std::string& line) {
    std::string_view trimmed = trim_blanks(line);
    st.currentLine.assign(trimmed);
    for (char& c : st.currentLine) c = lower_char(c);
}

// A line that cannot be prepared still reaches the dispatcher, raw, costs a
// tick and is traced; the turn then ends.
void abandon_line(BattleContext& ctx, Unit& u, const std::string& partial) {
    BattleState& st = ctx.state;
    // A stored line past the length bound is not dispatched at all: the empty
    // line only moves the unit on.
    const std::string& stored = std::as_const(u.programLines)[u.lineNumber];
    if (stored.size() > kMaxLineText) st.currentLine.clear();
    else st.currentLine = stored;
    ++ctx.linesDispatched;
    do_action(ctx);
    ++st.ticksUsed;
    if (u.debugOn == 1) {
        st.debugLine = u.name + " Fatal error >> " + partial + " " + std::to_string(st.ticksUsed);
        recordit(ctx);
    }
}

// Compiled lines leave BattleState.currentLine to the lines that need it;
// the marked unit of debug mode, whose lines are shown and traced, runs
// every line as text.
bool compiled_line_allowed(const BattleContext& ctx) {
    return ctx.compiledLines && !marked_unit_running(ctx) && !debug_wanted(ctx);
}

// A dead unit's turn still fetches its lines, a tick each, and the
// dispatcher does nothing with them; nothing in such a turn edits the lines
// or opens a block. Walks the plain kept lines of such a turn as the loop of
// read_code would, and stops before any other line, or when the unit's
// missile flies (each fetch moves it), for read_code to go on with. It
// repeats fetch_line's landing and kept_preparation's look-up with the index
// taken once for the turn: calling them cost 3 % of the bench tournament.
void walk_dead_turn(BattleContext& ctx, Unit& u) {
    BattleState& st = ctx.state;
    if (u.dead != 1 || u.missileInFlight == 1 || u.ifDepth != 0 || !ctx.compiledLines || !ctx.preparedLineCache)
        return;
    const ProgramIndex& index = program_index(u);
    const std::vector<int16_t>& next = index.nextRunnable;
    while (st.ticksUsed < kTurnTicks) {
        // The line fetch_line lands on, and whether it starts again at the top.
        int n = u.lineNumber;
        bool wraps = n >= kMaxLines || n < 1;
        if (wraps) n = 1;
        if (next[n] >= kMaxLines) {
            wraps = true;
            n = 1;
        }
        const int target = next[n];
        if (target >= kMaxLines) return;  // no line to run: read_code passes the turn
        const PreparedLine* e = nullptr;
        if (static_cast<size_t>(target) < index.prepared.size() && index.prepared[target].stamp == index.stamp)
            e = &index.prepared[target];
        else
            e = remake_preparation(u, target);
        if (e == nullptr || e->kind != LinePreparation::Done || e->tooLong) return;
        st.lineRecognized = 0;
        if (wraps) wrap_to_first_line(u);
        u.lineNumber = static_cast<int16_t>(target);
        ++ctx.linesDispatched;
        ++st.ticksUsed;
        if (ctx.settings.oneCommandPerClick) st.turnEnded = 1;
        if (st.turnEnded == 1) st.ticksUsed = kTurnTicks;
    }
}

}  // namespace

void read_code(BattleContext& ctx) {
    BattleState& st = ctx.state;
    Unit& u = ctx.current();
    thread_local std::string line;
    st.turnEnded = 0;
    st.ticksUsed = 0;
    // Nothing a line does changes the caption's text, so once per turn
    // shows the same as once per line.
    show_battle_caption(ctx);
    walk_dead_turn(ctx, u);
    while (st.ticksUsed < kTurnTicks) {
        if (u.missileInFlight == 1) mek_missile(ctx);
        st.lineRecognized = 0;
        if (!fetch_line(u)) break;  // nothing to run: the unit passes its turn
        // A kept line knows its stored length, which spares the look at the
        // stored text.
        const PreparedLine* kept = kept_preparation(ctx, u.lineNumber);
        if (kept == nullptr || kept->tooLong) {
            const std::string& stored = std::as_const(u.programLines)[u.lineNumber];
            if (stored.size() > kMaxLineText) {
                abandon_line(ctx, u, stored.substr(0, 80));
                break;
            }
        }
        if (kept != nullptr && kept->kind == LinePreparation::Done) {
            ++ctx.linesDispatched;
            // The dispatcher does nothing for a dead unit, whose turn still
            // fetches its lines: the text is not worth writing.
            if (u.dead != 1 || !ctx.compiledLines) {
                st.currentLine.assign(kept->text);
                do_action(ctx, kept->patterns, kept->next);
            }
        } else if (const PreparedLine* inside = kept == nullptr ? kept_inside_block(ctx, u.lineNumber) : nullptr) {
            // A plain line inside a block: the block's opening line and the
            // line's text give its text, as they always do.
            st.currentLine.assign(inside->insideBlock.text);
            ++ctx.linesDispatched;
            do_action(ctx, inside->insideBlock.patterns);
        } else if (ValueTest::Texts texts; kept != nullptr && kept->valueTest != nullptr &&
                                           compiled_line_allowed(ctx) && kept->valueTest->ready(ctx, texts)) {
            // The operands are read here, where the full preparation reads them.
            const ValueTest& test = *kept->valueTest;
            const bool holds = test.holds(ctx, texts, line);
            ++ctx.linesDispatched;
            do_value_test(ctx, test, holds, test.commandVariables.empty() ? test.command : line);
        } else if (kept != nullptr && kept->words.known && kept->words.substitutes &&
                   !kept->words.headerPossible) {
            if (!finish_substituted_line(ctx, kept->text, kept->words, st.currentLine)) {
                line = kept->text + ' ';
                abandon_line(ctx, u, line);
                break;
            }
            ++ctx.linesDispatched;
            do_action(ctx);
        } else {
            line = kept != nullptr ? kept->text : std::as_const(u.programLines)[u.lineNumber];
            bool prepared = kept != nullptr ? finish_line(ctx, line, kept->words) : prepare_line(ctx, line);
            if (!prepared) {
                abandon_line(ctx, u, line);
                break;
            }
            set_current_line(st, line);
            ++ctx.linesDispatched;
            do_action(ctx);
        }
        ++st.ticksUsed;
        if (ctx.settings.oneCommandPerClick) st.turnEnded = 1;
        if (st.turnEnded == 1) st.ticksUsed = kTurnTicks;
    }
    st.turnEnded = 0;
    st.ticksUsed = 0;
}

}  // namespace mandibax
