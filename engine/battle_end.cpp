#include "engine/battle_end.h"

namespace mandibax {

// NOT BUILT YET: placeholder until scoring lands.
void end_battle(BattleContext&) {}
std::string multiple_battle_totals(BattleContext&) { return {}; }

}  // namespace mandibax
