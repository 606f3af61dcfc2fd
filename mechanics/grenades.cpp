/*
 * Advances a grenade one cell per call and sets it off when it meets an obstacle, when its fuse
 * count is spent, or when it lands on another unit's grenade. Grenade positions are pixel
 * coordinates, turned into grid cells through row_of_y and column_of_x. On impact, explode scores
 * the blast with kGrenadeBlast and clear_grenade zeroes the owner's grenade fields.
 */
#include "mechanics/grenades.h"

#include "mechanics/arena_cells.h"
#include "mechanics/effect_flash.h"
#include "mechanics/explosion.h"
#include "settings/tuning_index.h"

namespace mandibax {
namespace {

// Entries follow BlastRules order. Damage and points share one index, while the burn rate has its
// own.
constexpr BlastRules kGrenadeBlast{
    {kGrenadeSplashShieldUp, kGrenadeSplashShieldUpBurn, kGrenadeSplashShieldUp, " protected by shield is pounded by ", "'s grenade fragments doing "},
    {kGrenadeDirectShieldUp, kGrenadeDirectShieldUpBurn, kGrenadeDirectShieldUp, " protected by shield is rattled by ", "'s grenade direct hit doing "},
    {kGrenadeSplashShieldDown, kGrenadeSplashShieldDownBurn, kGrenadeSplashShieldDown, " is scorched by ", "'s grenade fragments doing "},
    {kGrenadeDirectShieldDown, kGrenadeDirectShieldDownBurn, kGrenadeDirectShieldDown, " is humbled by ", "'s grenade direct hit doing "},
};

void clear_grenade(Unit& u) {
    u.grenadeInFlight = 0;
    u.grenadeX = 0;
    u.grenadeY = 0;
}

}  // namespace

bool grenade_ready(const BattleContext& ctx, int slot) {
    const Unit& u = ctx.units[slot];
    // Only checks the costs; nothing is charged here.
    return u.grenadeInFlight == 0 && u.ammo >= ctx.settings.ammoCost[kGrenadeCost] &&
           u.fuel >= ctx.settings.fuelCost[kGrenadeCost];
}

void mek_grenade(BattleContext& ctx) {
    const BattleState& st = ctx.state;
    int owner = st.currentUnit;
    Unit& u = ctx.units[owner];
    CellOffset ahead = heading_offset(u.grenadeHeading);
    int dx = ahead.dCol * st.cellWidth, dy = ahead.dRow * st.cellHeight;

    int row = row_of_y(ctx, u.grenadeY), col = column_of_x(ctx, u.grenadeX);
    // The old grenade image is wiped only where the grid holds nothing, so any other occupant's
    // picture is left in place.
    if (cell_code(ctx, row, col) == kCellEmpty) erase_cell(ctx, u.grenadeX, u.grenadeY);
    if (cell_code(ctx, row + ahead.dRow, col + ahead.dCol) == kCellEmpty) {
        u.grenadeX = static_cast<int16_t>(u.grenadeX + dx);
        u.grenadeY = static_cast<int16_t>(u.grenadeY + dy);
        row += ahead.dRow;
        col += ahead.dCol;
        paint_cell(ctx, kSpriteGrenade, u.grenadeX, u.grenadeY);
    }
    bool impact = false;
    // With fuse 3, the first three steps count grenadeSteps up to 3. The fourth step still moves
    // the grenade, then sets it off.
    if (u.grenadeSteps < u.grenadeFuse) {
        if (cell_code(ctx, row + ahead.dRow, col + ahead.dCol) != kCellEmpty) {
            // Stepping into the blocking cell puts the blast centre on the obstacle itself.
            u.grenadeX = static_cast<int16_t>(u.grenadeX + dx);
            u.grenadeY = static_cast<int16_t>(u.grenadeY + dy);
            impact = true;
        }
        u.grenadeSteps++;
    } else {
        impact = true;  // the fuse has run out: it goes off where it is
    }
    // Grenades only ever meet grenades; missiles pass them by.
    for (int s = 1; s <= kMaxUnits; ++s) {
        Unit& other = ctx.units[s];
        if (s == owner || other.grenadeX != u.grenadeX || other.grenadeY != u.grenadeY) continue;
        clear_grenade(other);
        impact = true;
    }
    if (!impact) return;
    explode(ctx, u.grenadeX, u.grenadeY, kGrenadeBlast);
    clear_grenade(u);
}

}  // namespace mandibax
