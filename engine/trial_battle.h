// A trial battle: the program being edited, unsaved text included, against
// one opponent, headless in Text Mode, on a copy of the player's settings and
// with a fixed seed. Nothing is written to the game folder: the program goes
// into a temporary folder of its own, which is removed afterwards.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/battle_context.h"

namespace mandibax {

// A trial stops here at the latest, so its answer never keeps the editor
// waiting (1000 clicks take a few milliseconds); a shorter click limit of
// the player's settings stands.
constexpr int kTrialClickLimit = 5000;
constexpr uint64_t kTrialSeed = 1;

struct TrialBattle {
    std::string results;                 // places and scores
    std::string summary;                 // the battle summary (without the settings grid)
    std::vector<std::string> messages;   // what the battle would have shown in message boxes
    int clicks = 0;
};

// `setup` gives the settings and the game folder the map and the opponent
// are read from; the summary names the arena as the player does.
// `programName` is the file name the program is run under
// (its unit's entry of the load list), `opponentFile` a program file of the
// game folder or a full path.
TrialBattle run_trial_battle(const BattleContext& setup, std::string_view programText,
                             const std::string& programName, const std::string& opponentFile);

}  // namespace mandibax
