// Loads every slot's program file into its program store.
#pragma once

#include <string_view>

#include "base/battle_context.h"

namespace mandibax {

// The message that a program file cannot be read, followed by its path.
inline constexpr std::string_view kCorruptProgramFile = "A.I. File corruption detected or file not found: ";

// Reads the programs of the slots in use; sets unitCount and clears redo.
// Leaves running at 0 when a file cannot be read or the load is cancelled.
void open_ai(BattleContext& ctx);

}  // namespace mandibax
