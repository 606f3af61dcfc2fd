#include "interpreter/debug_recorder.h"

namespace mandibax {

// NOT BUILT YET: placeholder until the debug recorder lands.
void recordit(BattleContext&) {}

}  // namespace mandibax
