// Loads every slot's program file into its program store.
#pragma once

#include "base/battle_context.h"

namespace mandibax {

// Reads the programs of the slots in use; sets unitCount and clears redo.
// Leaves running at 0 when a file cannot be read or the load is cancelled.
void open_ai(BattleContext& ctx);

}  // namespace mandibax
