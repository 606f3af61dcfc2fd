// The dispatcher's side of debug mode: trace records, the password guard,
// "debug on" / "debug off" and the overlay of the marked unit.
#pragma once

#include <string_view>

#include "base/battle_context.h"
#include "base/debug_trace.h"

namespace mandibax {

// Sets BattleState.debugLine to head + tail and records it, when wanted.
void write_record(BattleContext& ctx, std::string_view head, std::string_view tail = {});

// For a line containing "password": asks the marked unit's password in debug
// mode. False when the answer did not match and the battle is stopping.
bool password_guard(BattleContext& ctx);

// The commands "debug on" and "debug off" of the current unit.
void debug_on(BattleContext& ctx);
void debug_off(BattleContext& ctx);

// True while the current unit is the marked unit of debug mode, whose lines
// the front end follows.
inline bool marked_unit_running(const BattleContext& ctx) {
    return ctx.settings.debugMarked && ctx.state.currentUnit == ctx.settings.markedUnit;
}

// Hands the marked unit's overlay values (command, last label, random value,
// shield, last scan) to the front end; called at the start of every dispatch
// pass. Does nothing for other units or without the debug option.
void show_debug_overlay(BattleContext& ctx);
inline void update_debug_overlay(BattleContext& ctx) {
    if (marked_unit_running(ctx)) show_debug_overlay(ctx);
}

// Tells the front end which line of its store the marked unit is about to
// run (debug mode only); called once per line, before its dispatch passes.
void show_marked_line(BattleContext& ctx);
inline void announce_marked_line(BattleContext& ctx) {
    if (marked_unit_running(ctx)) show_marked_line(ctx);
}

}  // namespace mandibax
