#include <cstdlib>

#include "interpreter/variables.h"

namespace mandibax {

// Nearest living enemy (not cloaked) or friend (cloak does not hide friends)
// by pixel distance |dx| + |dy|; among equal distances the lowest slot wins.
void cscan(BattleContext& ctx) {
    BattleState& st = ctx.state;
    const int self = st.currentUnit;
    const Unit& me = ctx.units[self];
    const bool friends = st.nearestSearchMode == kNearestFriend;
    long best = 1000000;
    int found = 0;
    for (int k = 1; k <= kMaxUnits; ++k) {
        if (k == self) continue;
        const Unit& other = ctx.units[k];
        if (other.dead != 0) continue;
        bool sameTeam = other.iffCode == me.iffCode;
        if (friends ? !sameTeam : (sameTeam || other.cloaked != 0)) continue;
        long distance = std::labs(long{other.x} - me.x) + std::labs(long{other.y} - me.y);
        if (distance < best) {
            best = distance;
            found = k;
        }
    }
    st.nearestFoundUnit = static_cast<int16_t>(found);
}

}  // namespace mandibax
