// The main window's caption as the interpreter sets it. The battle caption is
// asked for before every program line; the front end hears only of changes.
#pragma once

#include <string_view>

#include "base/battle_context.h"

namespace mandibax {

// Sets the caption when `text` differs from the one last set here.
void set_window_caption(BattleContext& ctx, std::string_view text);

// The caption of a running battle: click label, then "Tournament" or the
// battle number and the number of battles.
void show_battle_caption(BattleContext& ctx);

}  // namespace mandibax
