#include "shell/preferences.h"

#include <iterator>

#include "display/gui/battle_pace.h"

namespace mandibax {

namespace {

// Kept as clicks per second (0 for the fastest), not as the slider's step,
// so that a change of the steps offered keeps the player's speed.
const char* const kBattleSpeed = "battle/clicksPerSecond";

}  // namespace

int saved_battle_speed_step(int fallback) {
    bool ok = false;
    int cps = open_preferences()->value(kBattleSpeed).toInt(&ok);
    if (!ok) return fallback;
    for (int step = 0; step < static_cast<int>(std::size(kPaceSteps)); ++step)
        if (kPaceSteps[step] == cps) return step;
    return fallback;
}

void save_battle_speed_step(int step) {
    if (step < 0 || step >= static_cast<int>(std::size(kPaceSteps))) return;
    open_preferences()->setValue(kBattleSpeed, kPaceSteps[step]);
}

}  // namespace mandibax
