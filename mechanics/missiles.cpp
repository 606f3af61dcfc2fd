/*
 * Advances a missile one cell per call until the cell ahead is occupied or it shares a position
 * with another unit's missile. It then blows the missile up through explode with kMissileBlast.
 * Unlike a grenade it has no fuse, so only an obstacle or another missile ends its flight.
 */
#include "mechanics/missiles.h"

#include "mechanics/arena_cells.h"
#include "mechanics/effect_flash.h"
#include "mechanics/explosion.h"
#include "settings/tuning_index.h"

namespace mandibax {
namespace {

// For each kind of hit, damage, burn and points all read the same settings index.
constexpr BlastRules kMissileBlast{
    {kMissileSplashShieldUp, kMissileSplashShieldUp, kMissileSplashShieldUp, " protected by shield is damaged by ", "'s misile fragments doing "},
    {kMissileDirectShieldUp, kMissileDirectShieldUp, kMissileDirectShieldUp, " protected by shield is shaken by ", "'s misile direct hit doing "},
    {kMissileSplashShieldDown, kMissileSplashShieldDown, kMissileSplashShieldDown, " is pummled by ", "'s misile fragments doing "},
    {kMissileDirectShieldDown, kMissileDirectShieldDown, kMissileDirectShieldDown, " is crushed by ", "'s misile direct hit doing "},
};

void clear_missile(Unit& u) {
    u.missileInFlight = 0;
    u.missileX = 0;
    u.missileY = 0;
}

}  // namespace

bool missile_ready(const BattleContext& ctx, int slot) {
    const Unit& u = ctx.units[slot];
    // A readiness test only; the ammo and fuel are not charged here.
    return u.missileInFlight == 0 && u.ammo >= ctx.settings.ammoCost[kMissileCost] &&
           u.fuel >= ctx.settings.fuelCost[kMissileCost];
}

void mek_missile(BattleContext& ctx) {
    const BattleState& st = ctx.state;
    int owner = st.currentUnit;
    Unit& u = ctx.units[owner];
    CellOffset ahead = heading_offset(u.missileHeading);
    int dx = ahead.dCol * st.cellWidth, dy = ahead.dRow * st.cellHeight;

    int row = row_of_y(ctx, u.missileY), col = column_of_x(ctx, u.missileX);
    // The previous image is wiped only over a cell the grid marks as empty.
    if (cell_code(ctx, row, col) == kCellEmpty) erase_cell(ctx, u.missileX, u.missileY);
    if (cell_code(ctx, row + ahead.dRow, col + ahead.dCol) == kCellEmpty) {
        u.missileX = static_cast<int16_t>(u.missileX + dx);
        u.missileY = static_cast<int16_t>(u.missileY + dy);
        row += ahead.dRow;
        col += ahead.dCol;
        // kSpriteMissile holds sprites only at indices 1..4, so with an out-of-range heading the
        // missile moves without being drawn.
        if (u.missileHeading >= kNorth && u.missileHeading <= kWest)
            paint_cell(ctx, kSpriteMissile[u.missileHeading], u.missileX, u.missileY);
    }
    // A step ends in the next cell only when that cell stops the missile.
    bool impact = false;
    if (cell_code(ctx, row + ahead.dRow, col + ahead.dCol) != kCellEmpty) {
        // The blast is centred on the blocking cell. For example, a missile heading east with a
        // unit two cells ahead first advances one cell, then steps into the unit's cell and
        // explodes there.
        u.missileX = static_cast<int16_t>(u.missileX + dx);
        u.missileY = static_cast<int16_t>(u.missileY + dy);
        impact = true;
    }
    // Another unit's missile at the same pixel position is removed and triggers this blast, and
    // gets no blast of its own.
    for (int s = 1; s <= kMaxUnits; ++s) {
        Unit& other = ctx.units[s];
        if (s == owner || other.missileX != u.missileX || other.missileY != u.missileY) continue;
        clear_missile(other);  // swallowed by this missile's blast
        impact = true;
    }
    if (!impact) return;
    u.missileInFlight = 0;
    explode(ctx, u.missileX, u.missileY, kMissileBlast);
    clear_missile(u);
}

}  // namespace mandibax
