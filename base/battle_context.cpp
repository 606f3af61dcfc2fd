#include "base/battle_context.h"

namespace mandibax {

FrontEnd& nullFrontEnd() {
    static FrontEnd none;
    return none;
}

BattleContext::BattleContext()
    : clock([] { return std::time(nullptr); }), frontEnd(&nullFrontEnd()) {}

}  // namespace mandibax
