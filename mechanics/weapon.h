// "fire weapon", "discharge energy" and "self destruct".
#pragma once

#include <string>
#include <string_view>

#include "base/battle_context.h"

namespace mandibax {

void weapon(BattleContext& ctx);

}  // namespace mandibax
