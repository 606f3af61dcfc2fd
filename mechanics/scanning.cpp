#include "mechanics/scanning.h"

namespace mandibax {

// NOT BUILT YET: placeholder until scanning lands.
void scanner(BattleContext&) {}

}  // namespace mandibax
