#include "mechanics/grenades.h"

namespace mandibax {

// NOT BUILT YET: placeholder until grenades land.
void mek_grenade(BattleContext&) {}

}  // namespace mandibax
