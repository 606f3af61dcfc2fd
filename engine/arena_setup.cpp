#include "engine/arena_setup.h"

namespace mandibax {

// NOT BUILT YET: placeholder until the arena setup lands.
void map(BattleContext&) {}

}  // namespace mandibax
