#include "interpreter/dispatch.h"

namespace mandibax {

// NOT BUILT YET: placeholder until the dispatcher lands.
void do_action(BattleContext&) {}

}  // namespace mandibax
