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

// Hands the marked unit's overlay values (command, last label, random value,
// shield, last scan) to the front end; called at the start of every dispatch
// pass. Does nothing for other units or without the debug option.
void update_debug_overlay(BattleContext& ctx);

// Tells the front end which line of its store the marked unit is about to
// run (debug mode only); called once per line, before its dispatch passes.
void announce_marked_line(BattleContext& ctx);

}  // namespace mandibax
