#include "mechanics/movement.h"

#include <algorithm>
#include <string>

#include "base/text_format.h"
#include "mechanics/arena_cells.h"
#include "mechanics/unit_drawing.h"
#include "settings/tuning_index.h"

namespace mandibax {
namespace {

constexpr int kMineSprite = 22;
constexpr int kExplosionSprite = 15;


struct Step {
    int dr = 0;
    int dc = 0;
};

// Row and column direction of a heading; no direction for an unknown one, so
// the unit's own cell becomes the target and the move bumps.
Step heading_step(int heading) {
    switch (heading) {
        case kNorth: return {-1, 0};
        case kEast: return {0, 1};
        case kSouth: return {1, 0};
        case kWest: return {0, -1};
        default: return {};
    }
}


// Record fields are 16 bits wide; grants and charges stop at the ends.
void add_clamped(int16_t& field, int amount) {
    field = static_cast<int16_t>(std::clamp(field + amount, INT16_MIN + 0, INT16_MAX + 0));
}

// Max damage times a percent fraction, computed in single precision as the
// fractions are held, then rounded halves to even (10 x 35 % gives 4, not 3).
int percent_of_max_damage(const BattleSettings& set, float fraction) {
    float product = static_cast<float>(set.maxDamage) * fraction;
    return static_cast<int>(round_half_even(product));
}

void erase_cell(BattleContext& ctx, int x, int y) {
    ctx.fe().drawit(x, y, ctx.state.spriteWidth, ctx.state.spriteHeight);
}

void paint_cell(BattleContext& ctx, int sprite, int x, int y) {
    ctx.fe().paintit(sprite, x, y, ctx.state.spriteWidth, ctx.state.spriteHeight);
}

// Clears the cell the unit leaves, or leaves a mine there when mines are
// being laid and ammo allows; true when a mine was laid.
bool vacate(BattleContext& ctx, const Unit& u, int row, int col) {
    bool mine = u.layingMines == 1 && u.ammo > 1;
    ctx.state.grid[row][col] = mine ? kCellMine : kCellEmpty;
    return mine;
}

void shift(Unit& u, Step d, int stepX, int stepY) {
    u.x = static_cast<int16_t>(u.x + d.dc * stepX);
    u.y = static_cast<int16_t>(u.y + d.dr * stepY);
}

void walk_into_empty(BattleContext& ctx, Unit& u, Step d, int row, int col) {
    const BattleState& st = ctx.state;
    int oldX = u.x, oldY = u.y;
    bool mine = vacate(ctx, u, row, col);
    shift(u, d, st.stepX1, st.stepY1);
    crawl(ctx);
    shift(u, d, st.stepX2, st.stepY2);
    if (mine) paint_cell(ctx, kMineSprite, oldX, oldY);
}

// Flags and mines are taken in one jump, without the half-way frame.
void jump_into(BattleContext& ctx, Unit& u, Step d, int row, int col) {
    const BattleState& st = ctx.state;
    if (vacate(ctx, u, row, col)) paint_cell(ctx, kMineSprite, u.x, u.y);
    shift(u, d, st.stepX1 + st.stepX2, st.stepY1 + st.stepY2);
}

void take_flag(BattleContext& ctx, int slot) {
    Unit& u = ctx.units[slot];
    const BattleSettings& set = ctx.settings;
    if (u.damage != 0) {
        u.damage = 0;
        append_log_line(ctx, slot, " takes flag and resets damage to 0!");
        add_clamped(u.ammo, set.flagAmmo);
        add_clamped(u.fuel, set.flagFuel);
        mandibax::add_clamped(u.score, set.pointsSet[kGatherFlag]);
        return;
    }
    // A unit at full power cannot take the charge: it overloads instead.
    paint_cell(ctx, kExplosionSprite, u.x, u.y);
    int amount = percent_of_max_damage(set, set.damageSet[kOverload]);
    u.damage = static_cast<int16_t>(std::clamp(amount, INT16_MIN + 0, INT16_MAX + 0));
    append_log_line(ctx, slot,
                  " takes flag at full power overloading system doing " + std::to_string(amount) +
                      " damage!");
    add_clamped(u.burnRate, set.burnSet[kOverload]);
}

void hit_mine(BattleContext& ctx, int slot) {
    Unit& u = ctx.units[slot];
    const BattleSettings& set = ctx.settings;
    int amount = percent_of_max_damage(set, set.damageSet[kMineHit]);
    add_clamped(u.damage, amount);
    append_log_line(ctx, slot, " lands on a mine taking " + std::to_string(amount) + " damage!");
    add_clamped(u.burnRate, set.burnSet[kMineHit]);
    paint_cell(ctx, kExplosionSprite, u.x, u.y);
}

// One cell ahead (sign 1) or back (sign -1) for the current unit.
bool move_unit(BattleContext& ctx, int sign) {
    BattleState& st = ctx.state;
    int slot = st.currentUnit;
    Unit& u = ctx.units[slot];
    u.bumped = 0;
    st.turnEnded = 1;

    Step ahead = heading_step(u.heading);
    Step d{ahead.dr * sign, ahead.dc * sign};
    int row = unit_row(ctx, slot), col = unit_column(ctx, slot);
    int targetRow = row + d.dr, targetCol = col + d.dc;
    if (!inside_grid(row, col) || !inside_grid(targetRow, targetCol)) return false;

    int16_t& target = st.grid[targetRow][targetCol];
    switch (target) {
        case kCellEmpty:
            walk_into_empty(ctx, u, d, row, col);
            target = static_cast<int16_t>(slot);
            break;
        case kCellFlag:
            sounds(ctx, SoundCue::Flag);
            jump_into(ctx, u, d, row, col);
            target = static_cast<int16_t>(slot);
            take_flag(ctx, slot);
            break;
        case kCellMine:
            sounds(ctx, SoundCue::Boom);
            jump_into(ctx, u, d, row, col);
            target = static_cast<int16_t>(slot);
            hit_mine(ctx, slot);
            break;
        default:
            u.bumped = 1;
            break;
    }
    return true;
}

// Turning sprites, indexed by the old heading - 1.
constexpr int kTurnRightSprite[4] = {94, 95, 96, 97};  // NE, SE, SW, NW
constexpr int kTurnLeftSprite[4] = {97, 94, 95, 96};   // NW, NE, SE, SW

}  // namespace

MoveOutcome move_command(BattleContext& ctx, bool forward) {
    BattleState& st = ctx.state;
    Unit& u = ctx.current();
    st.lineRecognized = 1;
    if (u.fuel < 1) return MoveOutcome::NoFuel;
    st.turnEnded = 1;
    add_clamped(u.fuel, -u.burnRate);
    erase_cell(ctx, u.x, u.y);
    st.redrawRequest = 1;
    st.count = 0;  // trying counts as roaming, even into a wall
    if (!(forward ? m_forward(ctx) : m_bakward(ctx))) return MoveOutcome::OffGrid;
    if (u.bumped != 1 && u.layingMines == 1)
        u.ammo = static_cast<int16_t>(std::max(0, u.ammo - ctx.settings.ammoCost[kMineAmmoCost]));
    return MoveOutcome::Done;
}

bool turn_command(BattleContext& ctx, char dir) {
    BattleState& st = ctx.state;
    Unit& u = ctx.current();
    st.lineRecognized = 1;
    st.turnEnded = 1;
    if (u.fuel < 1) return false;
    add_clamped(u.fuel, -u.burnRate);
    st.redrawRequest = 1;
    erase_cell(ctx, u.x, u.y);
    turnit(ctx, dir);
    if (dir == 'R')
        u.heading = static_cast<int16_t>(u.heading == kWest ? kNorth : u.heading + 1);
    else
        u.heading = static_cast<int16_t>(u.heading == kNorth ? kWest : u.heading - 1);
    return true;
}

bool m_forward(BattleContext& ctx) { return move_unit(ctx, 1); }

bool m_bakward(BattleContext& ctx) { return move_unit(ctx, -1); }

void turnit(BattleContext& ctx, char dir) {
    Unit& u = ctx.current();
    if (u.heading < kNorth || u.heading > kWest) return;
    int sprite = (dir == 'R' ? kTurnRightSprite : kTurnLeftSprite)[u.heading - 1];
    paint_cell(ctx, sprite, u.x, u.y);
    erase_cell(ctx, u.x, u.y);
}

void crawl(BattleContext& ctx) {
    const Unit& u = ctx.current();
    paint_unit_at(ctx, ctx.state.currentUnit, u.x, u.y);
    erase_cell(ctx, u.x, u.y);
}

void node_upkeep(BattleContext& ctx) {
    BattleState& st = ctx.state;
    int slot = st.currentUnit;
    Unit& u = ctx.units[slot];
    if (unit_column(ctx, slot) != st.nodeX || unit_row(ctx, slot) != st.nodeY) {
        u.onNode = 0;
        return;
    }
    const BattleSettings& set = ctx.settings;
    mandibax::add_clamped(u.score, set.nodePoints);
    add_clamped(u.fuel, set.nodeFuel);
    add_clamped(u.ammo, set.nodeAmmo);
    if (u.onNode == 0) append_log_line(ctx, slot, " moves into the strategy node! ");
    u.onNode = 1;
}

void cloak_upkeep(BattleContext& ctx) {
    Unit& u = ctx.current();
    if (u.cloaked != -1) return;
    // The cost is taken first and checked a click later, so ammo may stand
    // below 0 for one click.
    if (u.ammo < 0) {
        u.ammo = 0;
        u.cloaked = 0;
        return;
    }
    add_clamped(u.fuel, -ctx.settings.fuelCost[kCloakCost]);
    add_clamped(u.ammo, -ctx.settings.ammoCost[kCloakCost]);
}

}  // namespace mandibax
