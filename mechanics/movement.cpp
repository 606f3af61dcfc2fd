#include "mechanics/movement.h"

namespace mandibax {

// NOT BUILT YET: placeholder until movement lands.
void m_forward(BattleContext&) {}
void m_bakward(BattleContext&) {}
void turnit(BattleContext&, char) {}
void crawl(BattleContext&) {}
void node_upkeep(BattleContext&) {}
void cloak_upkeep(BattleContext&) {}

}  // namespace mandibax
