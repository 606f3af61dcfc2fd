// The scan commands.
#pragma once

#include <string>
#include <string_view>

#include "engine/battle_context.h"

namespace mandibax {

void scanner(BattleContext& ctx);

}  // namespace mandibax
