#include "interpreter/variables.h"

namespace mandibax {

// NOT BUILT YET: placeholder until variables land.
bool lookup_variable(BattleContext&, std::string_view, std::string&) { return false; }
void cscan(BattleContext& ctx) { ctx.state.nearestFoundUnit = 0; }
void do_assign(BattleContext&) {}
void do_math(BattleContext&) {}
void do_cmath(BattleContext&) {}

}  // namespace mandibax
