/*
 * Builds the battle's settings grid as CR LF text. It starts with a map line and three
 * tab-separated heading lines. Then comes one row per weapon, whose nine cells take ammo, damage,
 * burn and point settings through a table of source and index pairs. A block of labelled values
 * follows, and, only when tournament settings is 1, one line for each selected option. Damage
 * cells print with seven significant digits, and percent cells scale a fraction by 100 first.
 */
#include "engine/settings_grid.h"

#include <cstdio>

#include "base/text_format.h"
#include "settings/tuning_index.h"

namespace mandibax {

namespace {

// Columns are separated by tabs and every line ends with CR LF.
constexpr char kTab = '\t';
const char* const kCrLf = "\r\n";
// Each value line's label goes through fit_field at this width before its value is appended.
constexpr size_t kLabelWidth = 31;

// Where a weapon row's cell takes its value from.
enum class Source { None, Ammo, Damage, Percent, Burn, Points };

struct Cell {
    Source source;
    // index selects the entry within the settings array that source names.
    int index;
};

struct WeaponRow {
    const char* name;
    // The cells are printed in this order after the name, each preceded by a tab.
    Cell cells[9];   // ammo, enemy on/off, self on/off, burn on/off, points on/off
};

constexpr Cell kNone{Source::None, 0};
// One-letter builders keep each cell of the weapon table short: A ammo, D damage, P percent, B
// burn, Q points.
constexpr Cell A(int i) { return {Source::Ammo, i}; }
constexpr Cell D(int i) { return {Source::Damage, i}; }
constexpr Cell P(int i) { return {Source::Percent, i}; }
constexpr Cell B(int i) { return {Source::Burn, i}; }
constexpr Cell Q(int i) { return {Source::Points, i}; }

// Every name is 13 characters, the width of the first heading column, so the tab columns line up.
// kNone cells print "-" where a weapon has no such value, such as the ammo of Energy Disch and
// Self Destruct.
const WeaponRow kWeaponRows[] = {
    {"Pri Wep 1 spc",
     {A(kShellAmmoCost), D(kShellShieldUpRange1), D(kShellShieldDownRange1), kNone, kNone,
      B(kShellShieldUpRange1), B(kShellShieldDownRange1), Q(kShellShieldUpRange1), Q(kShellShieldDownRange1)}},
    {"Pri Wep 2 spc",
     {A(kShellAmmoCost), D(kShellShieldUpRange2), D(kShellShieldDownRange2), kNone, kNone,
      B(kShellShieldUpRange2), B(kShellShieldDownRange2), Q(kShellShieldUpRange2), Q(kShellShieldDownRange2)}},
    {"Pri Wep 3 spc",
     {A(kShellAmmoCost), D(kShellShieldUpRange3), D(kShellShieldDownRange3), kNone, kNone,
      B(kShellShieldUpRange3), B(kShellShieldDownRange3), Q(kShellShieldUpRange3), Q(kShellShieldDownRange3)}},
    {"Pri Wep 4 spc",
     {A(kShellAmmoCost), D(kShellShieldUpRange4), D(kShellShieldDownRange4), kNone, kNone,
      B(kShellShieldUpRange4), B(kShellShieldDownRange4), Q(kShellShieldUpRange4), Q(kShellShieldDownRange4)}},
    {"Pri Wep 5 spc",
     {A(kShellAmmoCost), D(kShellShieldUpRange5), D(kShellShieldDownRange5), kNone, kNone,
      B(kShellShieldUpRange5), B(kShellShieldDownRange5), Q(kShellShieldUpRange5), Q(kShellShieldDownRange5)}},
    {"Missile      ",
     {A(kMissileCost), P(kMissileDirectShieldUp), P(kMissileDirectShieldDown), P(kMissileDirectShieldDown), kNone,
      B(kMissileDirectShieldUp), B(kMissileDirectShieldDown), Q(kMissileDirectShieldUp), Q(kMissileDirectShieldDown)}},
    {"Missile frag ",
     {A(kMissileCost), P(kMissileSplashShieldUp), P(kMissileSplashShieldDown), P(kMissileSplashShieldUp), P(kMissileSplashShieldDown),
      B(kMissileSplashShieldUp), B(kMissileSplashShieldDown), Q(kMissileSplashShieldUp), Q(kMissileSplashShieldDown)}},
    {"Grenade      ",
     {A(kGrenadeCost), P(kGrenadeDirectShieldUp), P(kGrenadeDirectShieldDown), P(kGrenadeDirectShieldDown), kNone,
      B(kGrenadeDirectShieldUpBurn), B(kGrenadeDirectShieldDownBurn), Q(kGrenadeDirectShieldUp), Q(kGrenadeDirectShieldDown)}},
    {"Grenade frag ",
     {A(kGrenadeCost), P(kGrenadeSplashShieldUp), P(kGrenadeSplashShieldDown), P(kGrenadeSplashShieldUp), P(kGrenadeSplashShieldDown),
      B(kGrenadeSplashShieldUpBurn), B(kGrenadeSplashShieldDownBurn), Q(kGrenadeSplashShieldUp), Q(kGrenadeSplashShieldDown)}},
    {"Mine         ",
     {A(kMineAmmoCost), P(kMineHit), P(kMineHit), kNone, kNone,
      B(kMineHit), B(kMineHit), kNone, kNone}},
    {"Energy Disch ",
     {kNone, D(kDischargeOnEnemy), D(kDischargeOnEnemy), D(kDischargeOnSelf), D(kDischargeOnSelf),
      B(kDischargeOnEnemy), B(kDischargeOnEnemy), Q(kDischargeOnEnemy), Q(kDischargeOnEnemy)}},
    {"Self Destruct",
     {kNone, kNone, kNone, kNone, kNone,
      B(kSelfDestructBlastBurn), B(kSelfDestructBlastBurn), Q(kMissileDirectShieldUp), Q(kMissileDirectShieldUp)}},
    {"System Oload ",
     {kNone, kNone, kNone, P(kOverload), P(kOverload),
      B(kOverload), B(kOverload), kNone, kNone}},
};

std::string cell_text(const BattleSettings& set, Cell cell) {
    switch (cell.source) {
        case Source::None: return "-";
        case Source::Ammo: return sign_blank(set.ammoCost[cell.index]);
        case Source::Damage: return damage_text(set.damageSet[cell.index]);
        case Source::Percent: return percent_text(set.damageSet[cell.index]);
        case Source::Burn: return sign_blank(set.burnSet[cell.index]);
        case Source::Points: return sign_blank(set.pointsSet[cell.index]);
    }
    // Reached only if source holds a value outside the enumerators, and it prints the same "-" as
    // None.
    return "-";
}

// The blank runs on the first heading line are 13 and 5 characters wide, the widths of the name
// column and the ammo column below them.
std::string heading_lines() {
    std::string out = std::string(13, ' ') + kTab + std::string(5, ' ') + kTab + "Enemy      " + kTab +
                      "Self       " + kTab + "Fuel       " + kTab + std::string(11, ' ') + kCrLf;
    out += std::string("Weapon       ") + kTab + "Ammo " + kTab + "damage shld" + kTab + "damage shld" + kTab +
           "burn   shld  " + kTab + "Pts    shld   " + kCrLf;
    out += std::string("type         ") + kTab + "req. ";
    // Four on/off pairs head the eight cells after ammo: enemy damage, self damage, fuel burn and
    // points, each with shield on and off.
    for (int i = 0; i < 4; ++i) out += std::string(1, kTab) + "on" + kTab + "off";
    // The last heading line gets its CR LF here, after the loop.
    return out + kCrLf;
}

std::string weapon_rows(const BattleSettings& set) {
    std::string out;
    for (const WeaponRow& row : kWeaponRows) {
        out += row.name;
        for (const Cell& cell : row.cells) out += kTab + cell_text(set, cell);
        out += kCrLf;
    }
    // An empty line separates the weapon rows from the value lines.
    return out + kCrLf;
}

void value_line(std::string& out, const char* label, const std::string& value) {
    out += fit_field(label, kLabelWidth) + value + kCrLf;
}

std::string value_lines(const BattleContext& ctx) {
    const BattleSettings& set = ctx.settings;
    // Plain counts print with std::to_string, while signed costs, burns and bonuses go through
    // sign_blank.
    auto shown = [](int v) { return std::to_string(v); };
    std::string out;
    value_line(out, "Starting ammo:", shown(set.startAmmo));
    value_line(out, "Maximum damage before death:", shown(set.maxDamage));
    value_line(out, "Starting fuel value:", shown(set.startFuel));
    value_line(out, "Shield overheat:", shown(set.overheatLimit));
    value_line(out, "Flag point bonus:", sign_blank(set.pointsSet[kGatherFlag]));
    value_line(out, "Flag ammo bonus:", shown(set.flagAmmo));
    value_line(out, "Flag fuel bonus:", shown(set.flagFuel));
    value_line(out, "Cloak ammo cost:", sign_blank(set.ammoCost[kCloakCost]));
    value_line(out, "Cloak fuel cost:", sign_blank(set.fuelCost[kCloakCost]));
    value_line(out, "Strategy node point bonus:", shown(set.nodePoints));
    value_line(out, "Strategy node fuel bonus:", shown(set.nodeFuel));
    value_line(out, "Strategy node ammo bonus:", shown(set.nodeAmmo));
    value_line(out, "Stop battle at click:", shown(set.clickLimit));
    value_line(out, "Multiple battle setting:", shown(set.battleCount));
    value_line(out, "Burn rate on failed repair:", sign_blank(set.burnSet[kFailedRepairBurn]));
    value_line(out, "Burn for missile fire w/shld:", sign_blank(set.burnSet[kMissileDirectShieldDown]));
    value_line(out, "Burn for grenade fire w/shld:", sign_blank(set.burnSet[kGrenadeDirectShieldDownBurn]));
    value_line(out, "Missile fuel cost:", sign_blank(set.fuelCost[kMissileCost]));
    value_line(out, "Grenade fuel cost:", sign_blank(set.fuelCost[kGrenadeCost]));
    value_line(out, "Queen Zibbit death penalty:", sign_blank(set.deadQueenPenalty));
    // The ten-click charge is the same in every window size, so every size
    // shows it under one label.
    value_line(out, "Deep Space 10 click fuel cost:", sign_blank(set.fuelCost[kTenthClickFuelCost]));
    // When tournament settings is 1 and clickLimit is positive, the limit is written again under
    // its own label after the Deep Space line.
    if (ctx.state.tournamentSettings == 1 && set.clickLimit > 0) value_line(out, "Click limit:", shown(set.clickLimit));
    return out;
}

std::string option_lines(const BattleContext& ctx) {
    const BattleSettings& set = ctx.settings;
    struct Option {
        bool on;
        const char* text;
    };
    // Each option that is on gives one "Option selected:" line, in this order. The last five texts
    // carry trailing spaces to a common width.
    const Option options[] = {
        {set.iffDisabled, "IFF disabled (no friendly Zibbits)"},
        {set.lastAliveBonus, "Last Zibbit alive fuel to point bonus"},
        {set.bloodMode, "Blood mode enabled (attack points only)"},
        {set.nodeDisabled, "Disabled strategy node                 "},
        {set.oneCommandPerClick, "Disabled smart click                   "},
        {set.shieldOverheatDisabled, "Disabled shield overheat               "},
        {set.queenDeathEnds, "Battle ends when Queen dies            "},
        {set.endIfNotRoaming, "End battle if Zibbits stop roaming     "},
    };
    std::string out;
    // Any tournamentSettings value other than 1 gives no option lines, even when options are on.
    if (ctx.state.tournamentSettings != 1) return out;
    for (const Option& o : options)
        if (o.on) value_line(out, "Option selected:", o.text);
    return out;
}

}  // namespace

std::string damage_text(double value) {
    // Seven significant digits: all a 32-bit real holds, so 0.6 x 100 reads 60.
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", value);
    // A non-negative value gets a leading space, so it takes the same width as a negative one with
    // its minus sign: 60.0 gives " 60" and -2.5 gives "-2.5".
    return value >= 0 ? std::string(" ") + text : std::string(text);
}

std::string percent_text(float fraction) { return damage_text(static_cast<double>(fraction) * 100.0) + "%"; }

std::string build_settings_grid(BattleContext& ctx) {
    // An empty line follows the map line, before the headings; the sections are appended in this
    // fixed order.
    std::string out = "Battle map: " + ctx.settings.mapFile + kCrLf + kCrLf;
    out += heading_lines();
    out += weapon_rows(ctx.settings);
    out += value_lines(ctx);
    out += option_lines(ctx);
    return out;
}

}  // namespace mandibax
