#include "interpreter/line_fetch.h"

namespace mandibax {

// NOT BUILT YET: placeholder until line preparation lands.
void read_code(BattleContext&) {}

}  // namespace mandibax
