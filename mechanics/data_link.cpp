#include "mechanics/data_link.h"

namespace mandibax {

// NOT BUILT YET: placeholder until the data link lands.
void dlink(BattleContext&) {}
int incoming(BattleContext&) { return 0; }

}  // namespace mandibax
