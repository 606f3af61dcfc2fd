// The debug trace of the marked unit: records written by the interpreter and
// the mechanics alike.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/battle_context.h"

namespace mandibax {

// The debug buffer is flushed when a record would take it past this size.
constexpr size_t kDebugBufferCapacity = 65536;
// What a battle in debug mode starts the buffer with.
inline constexpr std::string_view kDebugBufferHeading = "CLICK  SC LINE COMMAND\r\n";
inline constexpr std::string_view kDebugBufferFlushed =
    "Debug Buffer has been filled < Buffer flushed to make room for new data >";

// Appends BattleState.debugLine as a debug record of the current unit,
// subject to the filter of debug mode.
void recordit(BattleContext& ctx);
// True when a record of the current unit could be kept at all (it is the
// marked unit and has run "debug on"): callers may skip building messages
// when it is false. Asked for every line, so inline.
inline bool debug_wanted(const BattleContext& ctx) {
    return ctx.state.currentUnit == ctx.settings.markedUnit &&
           ctx.units[ctx.state.currentUnit].debugOn == 1;
}
// BattleState.debugLine = message, then recordit.
void record_debug(BattleContext& ctx, std::string_view message);

}  // namespace mandibax
