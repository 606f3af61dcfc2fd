// The per-click figures a recording holds, for charts of a battle fought earlier.
#pragma once

#include "base/battle_figures.h"
#include "replay/recording_reader.h"

namespace mandibax {

// One battle per run of snapshots with the same battle number; the units
// taking part are the slots up to the last one the header names a program for.
RunFigures recorded_figures(const Recording& recording);

}  // namespace mandibax
