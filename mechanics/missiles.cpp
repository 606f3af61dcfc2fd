#include "mechanics/missiles.h"

namespace mandibax {

// NOT BUILT YET: placeholder until missiles land.
void mek_missile(BattleContext&) {}

}  // namespace mandibax
