// The dispatcher's side of debug mode: trace records, the password guard,
// "debug on" / "debug off" and the overlay of the marked unit.
#pragma once

#include <string_view>

#include "engine/battle_context.h"

namespace mandibax {

// True when a trace record of the current unit would be kept: it is the
// marked unit and its program has switched tracing on. Callers skip building
// the message otherwise, which keeps the line loop free of string work.
bool wants_record(const BattleContext& ctx);
// Sets BattleState.debugLine to head + tail and records it, when wanted.
void write_record(BattleContext& ctx, std::string_view head, std::string_view tail = {});

// For a line containing "password": asks the marked unit's password in debug
// mode. False when the answer did not match and the battle is stopping.
bool password_guard(BattleContext& ctx);
// Refreshes the overlay values when the current unit is the marked unit.
void update_debug_overlay(BattleContext& ctx);
void debug_on(BattleContext& ctx);
void debug_off(BattleContext& ctx);

}  // namespace mandibax
