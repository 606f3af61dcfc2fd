/*
 * Carries out the unit action commands on ctx.current(). Each one sets lineRecognized, and those
 * that use up the unit's turn also set turnEnded. Missiles and grenades share one launch routine,
 * driven by a Projectile record of member pointers into Unit, so the two differ only in their
 * fields, their setting-table indices and their ready test. Costs, damage percentages and burn
 * rates are looked up in the settings tables; random draws come from ctx.random.
 */
#include "interpreter/action_commands.h"

#include <cmath>
#include <string>

#include "base/text_format.h"
#include "interpreter/line_failure.h"
#include "interpreter/unit_redraw.h"
#include "mechanics/grenades.h"
#include "mechanics/missiles.h"
#include "mechanics/movement.h"
#include "settings/tuning_index.h"

namespace mandibax {
namespace {



// The fields of one kind of projectile.
struct Projectile {
    // Member pointers that pick this projectile's in-flight flag, position and heading out of a
    // Unit, so launch can write either kind.
    int16_t Unit::*inFlight;
    int16_t Unit::*x;
    int16_t Unit::*y;
    int16_t Unit::*heading;
    // cost indexes ammoCost and fuelCost, selfDamage indexes damageSet, and selfBurn indexes
    // burnSet.
    int cost;
    int selfDamage;
    int selfBurn;
    const char* selfDamageText;
    // Asked about the current unit's slot before anything is set or spent.
    bool (*ready)(const BattleContext&, int slot);
};

constexpr Projectile kMissile{&Unit::missileInFlight, &Unit::missileX,
                              &Unit::missileY,        &Unit::missileHeading,
                              kMissileCost,           kMissileDirectShieldDown,
                              kMissileDirectShieldDown,       " foolishly fires misile with shields up doing ",
                              missile_ready};
constexpr Projectile kGrenade{&Unit::grenadeInFlight, &Unit::grenadeX,
                              &Unit::grenadeY,        &Unit::grenadeHeading,
                              kGrenadeCost,           kGrenadeDirectShieldDown,
                              kGrenadeDirectShieldDownBurn,       " foolishly fires grenade with shields up doing ",
                              grenade_ready};

// The percentages are held as single-precision fractions; their product with
// the maximum is taken at that precision too, so 70 % of 5 is 3.5 (and
// rounds to 4), not a hair below it.
int16_t percent_of_max_damage(const BattleSettings& set, int index) {
    const float product = set.damageSet[index] * static_cast<float>(set.maxDamage);
    return checked16(round_half_even(static_cast<double>(product)));
}

// The launch ends the turn, ready or not; with the own shield up the
// projectile is lost but still paid for.
void launch(BattleContext& ctx, const Projectile& p) {
    BattleState& st = ctx.state;
    const BattleSettings& set = ctx.settings;
    Unit& u = ctx.current();
    // Both flags are set before the ready test, so a launch that is not ready still counts as a
    // recognised line and uses the turn, but spends nothing.
    st.lineRecognized = 1;
    st.turnEnded = 1;
    if (!p.ready(ctx, st.currentUnit)) return;
    u.cloaked = 0;
    sounds(ctx, SoundCue::Shoot);
    st.redrawRequest = 1;
    // The projectile is marked in flight first; the shield branch below takes the mark back.
    u.*p.inFlight = 1;
    if (u.shield == 1) {
        // Launching through the own shield: the projectile is lost and burns the unit.
        const int16_t hurt = percent_of_max_damage(set, p.selfDamage);
        u.damage = checked16(u.damage + hurt);
        append_log_line(ctx, st.currentUnit,
                      std::string(p.selfDamageText) + std::to_string(hurt) + " damage to itself!");
        u.burnRate = checked16(u.burnRate + set.burnSet[p.selfBurn]);
        u.*p.inFlight = 0;
    }
    // Ammo and fuel are charged on every ready launch, including one lost to the shield.
    u.ammo = checked16(u.ammo - set.ammoCost[p.cost]);
    u.fuel = checked16(u.fuel - set.fuelCost[p.cost]);
    // The projectile starts from the unit's position and heading; these are written even when it
    // was lost.
    u.*p.x = u.x;
    u.*p.y = u.y;
    u.*p.heading = u.heading;
}

}  // namespace


void launch_missile(BattleContext& ctx) { launch(ctx, kMissile); }

void launch_grenade(BattleContext& ctx) {
    // Readiness is read before launch changes the unit. The step count and fuse are then reset
    // only after a launch that passed the ready test, shield or not.
    const bool wasReady = grenade_ready(ctx, ctx.state.currentUnit);
    launch(ctx, kGrenade);
    if (!wasReady) return;
    Unit& u = ctx.current();
    u.grenadeSteps = 0;
    // A fuse below 2 is raised to 2, so a fuse of 0 or 1 becomes 2; longer fuses stand.
    if (u.grenadeFuse < 2) u.grenadeFuse = 2;
}

void set_grenade_fuse(BattleContext& ctx) {
    ctx.state.lineRecognized = 1;
    std::string_view line = trim_blanks(ctx.state.currentLine);
    // The fuse is the trimmed text past the first 16 characters of the trimmed line; a line of 16
    // characters or fewer gives empty text.
    std::string_view text = line.size() > 16 ? trim_blanks(line.substr(16)) : std::string_view();
    ctx.current().grenadeFuse = checked16(round_half_even(leading_number(text)));
}

void lay_mines(BattleContext& ctx, bool on) {
    ctx.state.lineRecognized = 1;
    ctx.current().layingMines = on ? 1 : 0;
}

void generate_random(BattleContext& ctx) {
    ctx.state.lineRecognized = 1;
    // The generator is reseeded from the clock before the draw, so this value does not follow from
    // the run's seed. floor(4r + 1) turns r = 0.6 into floor(3.4) = 3, one of the four values the
    // "if random is" conditions test.
    ctx.random.reseedFromClock();
    const double r = ctx.random.next();
    ctx.current().randomValue = static_cast<int16_t>(std::floor(4.0 * r + 1.0));
}

void set_shield(BattleContext& ctx, bool up) {
    ctx.state.lineRecognized = 1;
    ctx.state.turnEnded = 1;
    ctx.current().shield = up ? 1 : 0;
}

void cloak_on(BattleContext& ctx) {
    ctx.state.lineRecognized = 1;
    ctx.state.turnEnded = 1;
    Unit& u = ctx.current();
    // The cloak's ammo and fuel must be on hand, but neither is charged here; -1 marks the cloak
    // on, and a launch clears it.
    if (u.ammo >= ctx.settings.ammoCost[kCloakCost] && u.fuel >= ctx.settings.fuelCost[kCloakCost])
        u.cloaked = -1;
}

void cloak_off(BattleContext& ctx) {
    ctx.state.lineRecognized = 1;
    ctx.state.turnEnded = 1;
    ctx.current().cloaked = 0;
}

void beep_command(BattleContext& ctx) {
    ctx.state.lineRecognized = 1;
    if (ctx.settings.soundEffects) ctx.fe().beep();
}

void attempt_repairs(BattleContext& ctx) {
    BattleState& st = ctx.state;
    Unit& u = ctx.current();
    st.lineRecognized = 1;
    st.turnEnded = 1;
    // With the shield up the turn is spent, no random numbers are drawn and nothing changes.
    if (u.shield == 1) return;
    // Two draws are made every time, in this order, so the generator advances alike whatever
    // happens: p == 1 (one value of 1 to 10) repairs one point, and s == 1 (one value of 1 to 20)
    // raises the burn rate if the unit has fuel.
    const int p = static_cast<int>(std::floor(10.0 * ctx.random.next() + 1.0));
    const int s = static_cast<int>(std::floor(20.0 * ctx.random.next() + 1.0));
    if (s == 1 && u.fuel > 0) {
        u.burnRate = checked16(u.burnRate + ctx.settings.burnSet[kFailedRepairBurn]);
        append_log_line(ctx, st.currentUnit,
                      " damages fuel system during repair attempt, fuel burn rate increased!");
    }
    if (p == 1) {
        u.damage = checked16(u.damage - 1);
        append_log_line(ctx, st.currentUnit,
                      " completes repairs lowering damage to " + std::to_string(u.damage));
    }
    // Damage never stays below 0 after a repair.
    if (u.damage < 0) u.damage = 0;
}

void iff_code(BattleContext& ctx) {
    BattleState& st = ctx.state;
    st.lineRecognized = 1;
    // Tournaments may forbid teams: every unit keeps its own default code.
    if (st.tournamentSettings == 1 && ctx.settings.iffDisabled) return;
    // The code is the trimmed text past the first 9 characters of the trimmed line; a shorter line
    // gives an empty code, which is matched and stored like any other.
    std::string_view line = trim_blanks(st.currentLine);
    std::string code(line.size() > 9 ? trim_blanks(line.substr(9)) : std::string_view());
    // Column 1 of rows 1 to kTeamRows holds the codes seen so far; a code already there is taken
    // without using a new row.
    for (int row = 1; row <= kTeamRows; ++row)
        if (st.teamTable[row][1] == code) {
            ctx.current().iffCode = std::move(code);
            return;
        }
    // A new code takes the next free row; the last row is reused once all are taken.
    const int row = st.teamRowNext < 1 ? 1 : (st.teamRowNext > kTeamRows ? kTeamRows : st.teamRowNext);
    st.teamTable[row][1] = code;
    if (row < kTeamRows) st.teamRowNext = static_cast<int16_t>(row + 1);
    ctx.current().iffCode = std::move(code);
}

}  // namespace mandibax
