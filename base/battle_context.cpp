/*
 * Gives each new context the wall clock and one shared front end that does nothing.
 */
#include "base/battle_context.h"

namespace mandibax {

FrontEnd& null_front_end() {
    static FrontEnd none;
    return none;
}

BattleContext::BattleContext()
    : clock([] { return std::time(nullptr); }), frontEnd(&null_front_end()) {}

}  // namespace mandibax
