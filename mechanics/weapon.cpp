#include "mechanics/weapon.h"

namespace mandibax {

// NOT BUILT YET: placeholder until the weapon lands.
void weapon(BattleContext&) {}

}  // namespace mandibax
