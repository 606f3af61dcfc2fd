// The debug trace of the marked unit.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/battle_context.h"

namespace mandibax {

// The debug buffer is flushed when a record would take it past this size.
constexpr size_t kDebugBufferCapacity = 65536;
inline constexpr std::string_view kDebugBufferFlushed =
    "Debug Buffer has been filled < Buffer flushed to make room for new data >";

// Appends BattleState.debugLine as a debug record of the current unit,
// subject to the filter of debug mode.
void recordit(BattleContext& ctx);
// True when a record of the current unit could be kept at all (it is the
// marked unit and has run "debug on"): callers may skip building messages
// when it is false.
bool debug_wanted(const BattleContext& ctx);
// BattleState.debugLine = message, then recordit.
void record_debug(BattleContext& ctx, std::string_view message);

// The commands "debug on" and "debug off" of the current unit.
void debug_on(BattleContext& ctx);
void debug_off(BattleContext& ctx);

// Hands the marked unit's overlay values (command, last label, random value,
// shield, last scan) to the front end; called at the start of every dispatch
// pass. Does nothing for other units or without the debug option.
void update_debug_overlay(BattleContext& ctx);

}  // namespace mandibax
