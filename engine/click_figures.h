// Keeps the per-click figures of the battles of a run (see base/battle_figures.h).
#pragma once

#include "base/battle_context.h"

namespace mandibax {

// At the start of a battle: a new battle in the run's figures; the first
// battle of a run starts them afresh.
void begin_battle_figures(BattleContext& ctx);
// At the end of every click, once its bookkeeping is done: the figures the
// recording writes for the same click.
void note_click_figures(BattleContext& ctx);

}  // namespace mandibax
