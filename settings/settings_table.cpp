/*
 * Holds the built-in advanced settings table and turns its rows into fixed-width text and back.
 * Each row of kBuiltIn names its parent group, its own key, a label, a default value and a value
 * type. It also carries a TableTarget saying which tuning value it feeds; rows with an empty type
 * are the root and group headings. split_table_line cuts a line into five columns,
 * format_builtin_line writes a row, and table_target finds a key's target. builtin_table and
 * builtin_table_text give the whole table as rows or as text.
 */
#include "settings/settings_table.h"

#include "base/text_format.h"
#include "settings/tuning_index.h"

namespace mandibax {
namespace {

using F = SetupField;
using K = TargetKind;

// A row's group is the key of its heading row. "R" is the root, whose own group is empty, and
// headings such as "m1" or "s1" have "R" as their group.
struct BuiltInRow {
    const char* group;
    const char* key;
    const char* label;
    const char* value;
    const char* type;
    TableTarget target;
};

// Marks heading rows; table_target never returns it, because it skips rows without a type.
constexpr TableTarget kNone{K::Points, 0, F::StartAmmo, false};
// Each helper fixes the kind and the index. Only field() sets the setup field, while the others
// carry StartAmmo there, and only percent() sets the last member to true.
constexpr TableTarget points(int i) { return {K::Points, i, F::StartAmmo, false}; }
constexpr TableTarget burn(int i) { return {K::Burn, i, F::StartAmmo, false}; }
constexpr TableTarget damage(int i) { return {K::Damage, i, F::StartAmmo, false}; }
constexpr TableTarget percent(int i) { return {K::Damage, i, F::StartAmmo, true}; }
constexpr TableTarget fuel(int i) { return {K::FuelCost, i, F::StartAmmo, false}; }
constexpr TableTarget ammo(int i) { return {K::AmmoCost, i, F::StartAmmo, false}; }
constexpr TableTarget field(F f) { return {K::Field, 0, f, false}; }
// The dead queen penalty has its own kind and uses no index.
constexpr TableTarget kQueen{K::DeadQueenPenalty, 0, F::StartAmmo, false};

// The labels of the shell rows pad "up" and "down" so that the range number
// lines up in the label column.
const BuiltInRow kBuiltIn[] = {
    {"", "R", "Defaults", "", "", kNone},
    {"R", "m1", "Battle", "", "", kNone},
    {"m1", "m2", "Stop battle at click", "0", "int0", field(F::ClickLimit)},
    {"m1", "m3", "Number of battles", "1", "int1", field(F::BattleCount)},
    {"m1", "m4", "Overheat click limit", "30", "int1", field(F::OverheatLimit)},
    {"R", "s1", "Scoring", "", "", kNone},
    {"s1", "s2", "Missile direct shield up", "300", "int0", points(kMissileDirectShieldUp)},
    {"s1", "s3", "Missile direct shield down", "500", "int0", points(kMissileDirectShieldDown)},
    {"s1", "s4", "Missile splash shield up", "200", "int0", points(kMissileSplashShieldUp)},
    {"s1", "s5", "Missile splash shield down", "400", "int0", points(kMissileSplashShieldDown)},
    {"s1", "s20", "Grenade direct shield up", "600", "int0", points(kGrenadeDirectShieldUp)},
    {"s1", "s21", "Grenade direct shield down", "1000", "int0", points(kGrenadeDirectShieldDown)},
    {"s1", "s22", "Grenade splash shield up", "100", "int0", points(kGrenadeSplashShieldUp)},
    {"s1", "s23", "Grenade splash shield down", "200", "int0", points(kGrenadeSplashShieldDown)},
    {"s1", "s6", "Shell shield up    range 1", "40", "int0", points(kShellShieldUpRange1)},
    {"s1", "s7", "Shell shield down  range 1", "100", "int0", points(kShellShieldDownRange1)},
    {"s1", "s8", "Shell shield up    range 2", "20", "int0", points(kShellShieldUpRange2)},
    {"s1", "s9", "Shell shield down  range 2", "80", "int0", points(kShellShieldDownRange2)},
    {"s1", "s10", "Shell shield up    range 3", "0", "int0", points(kShellShieldUpRange3)},
    {"s1", "s11", "Shell shield down  range 3", "60", "int0", points(kShellShieldDownRange3)},
    {"s1", "s12", "Shell shield up    range 4", "0", "int0", points(kShellShieldUpRange4)},
    {"s1", "s13", "Shell shield down  range 4", "40", "int0", points(kShellShieldDownRange4)},
    {"s1", "s14", "Shell shield up    range 5", "0", "int0", points(kShellShieldUpRange5)},
    {"s1", "s15", "Shell shield down  range 5", "20", "int0", points(kShellShieldDownRange5)},
    {"s1", "s16", "Energy discharge on enemy", "100", "int0", points(kDischargeOnEnemy)},
    {"s1", "s17", "Gather Flag", "0", "int0", points(kGatherFlag)},
    {"s1", "s18", "Strategy node per click", "10", "int0", field(F::NodePoints)},
    {"s1", "s19", "Dead queen point penalty", "1000", "int0", kQueen},
    {"R", "b1", "Burn rates", "", "", kNone},
    {"b1", "b2", "Missile direct shield up", "6", "int0", burn(kMissileDirectShieldUp)},
    {"b1", "b3", "Missile direct shield down", "9", "int0", burn(kMissileDirectShieldDown)},
    {"b1", "b4", "Missile splash shield up", "4", "int0", burn(kMissileSplashShieldUp)},
    {"b1", "b5", "Missile splash shield down", "7", "int0", burn(kMissileSplashShieldDown)},
    {"b1", "b22", "Grenade direct shield up", "12", "int0", burn(kGrenadeDirectShieldUpBurn)},
    {"b1", "b23", "Grenade direct shield down", "18", "int0", burn(kGrenadeDirectShieldDownBurn)},
    {"b1", "b24", "Grenade splash shield up", "2", "int0", burn(kGrenadeSplashShieldUpBurn)},
    {"b1", "b25", "Grenade splash shield down", "4", "int0", burn(kGrenadeSplashShieldDownBurn)},
    {"b1", "b6", "Shell shield up    range 1", "2", "int0", burn(kShellShieldUpRange1)},
    {"b1", "b7", "Shell shield down  range 1", "5", "int0", burn(kShellShieldDownRange1)},
    {"b1", "b8", "Shell shield up    range 2", "1", "int0", burn(kShellShieldUpRange2)},
    {"b1", "b9", "Shell shield down  range 2", "4", "int0", burn(kShellShieldDownRange2)},
    {"b1", "b10", "Shell shield up    range 3", "0", "int0", burn(kShellShieldUpRange3)},
    {"b1", "b11", "Shell shield down  range 3", "3", "int0", burn(kShellShieldDownRange3)},
    {"b1", "b12", "Shell shield up    range 4", "0", "int0", burn(kShellShieldUpRange4)},
    {"b1", "b13", "Shell shield down  range 4", "2", "int0", burn(kShellShieldDownRange4)},
    {"b1", "b14", "Shell shield up    range 5", "0", "int0", burn(kShellShieldUpRange5)},
    {"b1", "b15", "Shell shield down  range 5", "1", "int0", burn(kShellShieldDownRange5)},
    {"b1", "b16", "Mine", "5", "int0", burn(kMineHit)},
    {"b1", "b17", "Overload", "5", "int0", burn(kOverload)},
    {"b1", "b18", "Energy discharge on enemy", "3", "int0", burn(kDischargeOnEnemy)},
    {"b1", "b19", "Energy discharge on self", "0", "int0", burn(kDischargeOnSelf)},
    {"b1", "b20", "Self destruct blast damage", "10", "int0", burn(kSelfDestructBlastBurn)},
    {"b1", "b21", "Failed repair attempt", "6", "int0", burn(kFailedRepairBurn)},
    {"R", "d1", "Damage", "", "", kNone},
    {"d1", "d2", "Max damage", "10", "pcnt", field(F::MaxDamage)},
    {"d1", "d3", "Missile direct shield up %", "60", "pcnt", percent(kMissileDirectShieldUp)},
    {"d1", "d4", "Missile direct shield down %", "90", "pcnt", percent(kMissileDirectShieldDown)},
    {"d1", "d5", "Missile splash shield up %", "40", "pcnt", percent(kMissileSplashShieldUp)},
    {"d1", "d6", "Missile splash shield down %", "70", "pcnt", percent(kMissileSplashShieldDown)},
    {"d1", "d21", "Grenade direct shield up %", "40", "pcnt", percent(kGrenadeDirectShieldUp)},
    {"d1", "d22", "Grenade direct shield down %", "70", "pcnt", percent(kGrenadeDirectShieldDown)},
    {"d1", "d23", "Grenade splash shield up %", "20", "pcnt", percent(kGrenadeSplashShieldUp)},
    {"d1", "d24", "Grenade splash shield down %", "50", "pcnt", percent(kGrenadeSplashShieldDown)},
    {"d1", "d7", "Shell shield up    range 1", "2", "int0", damage(kShellShieldUpRange1)},
    {"d1", "d8", "Shell shield down  range 1", "5", "int0", damage(kShellShieldDownRange1)},
    {"d1", "d9", "Shell shield up    range 2", "1", "int0", damage(kShellShieldUpRange2)},
    {"d1", "d10", "Shell shield down  range 2", "4", "int0", damage(kShellShieldDownRange2)},
    {"d1", "d11", "Shell shield up    range 3", "0", "int0", damage(kShellShieldUpRange3)},
    {"d1", "d12", "Shell shield down  range 3", "3", "int0", damage(kShellShieldDownRange3)},
    {"d1", "d13", "Shell shield up    range 4", "0", "int0", damage(kShellShieldUpRange4)},
    {"d1", "d14", "Shell shield down  range 4", "2", "int0", damage(kShellShieldDownRange4)},
    {"d1", "d15", "Shell shield up    range 5", "0", "int0", damage(kShellShieldUpRange5)},
    {"d1", "d16", "Shell shield down  range 5", "1", "int0", damage(kShellShieldDownRange5)},
    {"d1", "d17", "Mine %", "50", "pcnt", percent(kMineHit)},
    {"d1", "d18", "Overload %", "50", "pcnt", percent(kOverload)},
    {"d1", "d19", "Energy discharge on enemy", "2", "int0", damage(kDischargeOnEnemy)},
    {"d1", "d20", "Energy discharge on self", "1", "int0", damage(kDischargeOnSelf)},
    {"R", "f1", "Fuel", "", "", kNone},
    {"f1", "f2", "Start", "2500", "int1", field(F::StartFuel)},
    {"f1", "f3", "Missile cost", "300", "int0", fuel(kMissileCost)},
    {"f1", "f8", "Grenade cost", "200", "int0", fuel(kGrenadeCost)},
    {"f1", "f4", "10th click fuel cost", "1", "int0", fuel(kTenthClickFuelCost)},
    {"f1", "f6", "Strategy node fuel per click", "1", "int0", field(F::NodeFuel)},
    {"f1", "f7", "Flag fuel granted", "350", "int0", field(F::FlagFuel)},
    {"f1", "f9", "Cloak Fuel per click cost", "10", "int0", fuel(kCloakCost)},
    {"R", "a1", "Ammo", "", "", kNone},
    {"a1", "a2", "Start", "30", "int0", field(F::StartAmmo)},
    {"a1", "a3", "Missile cost", "10", "int0", ammo(kMissileCost)},
    {"a1", "a8", "Grenade cost", "5", "int0", ammo(kGrenadeCost)},
    {"a1", "a4", "Mine cost", "2", "int0", ammo(kMineAmmoCost)},
    {"a1", "a5", "Shell cost", "1", "int0", ammo(kShellAmmoCost)},
    {"a1", "a6", "Strategy node ammo per click", "1", "int0", field(F::NodeAmmo)},
    {"a1", "a7", "Flag ammo granted", "30", "int0", field(F::FlagAmmo)},
    {"a1", "a9", "Cloak ammo per click cost", "2", "int0", ammo(kCloakCost)},
};

// The type column decides: rows with an empty type are headings and have no target.
bool has_target(const BuiltInRow& row) { return row.type[0] != '\0'; }

std::string column(std::string_view line, size_t start, size_t width) {
    // A line that ends before the column gives an empty field; a last column cut short by the
    // line's end is taken as far as it goes, since substr stops there.
    if (line.size() <= start) return {};
    return std::string(trim_blanks(line.substr(start, width)));
}

}  // namespace

// Columns start at 0, 10, 20, 50 and 60 with widths 10, 10, 30, 10 and 10; for example characters
// 20 to 49 become the label, with blanks trimmed.
SettingsRow split_table_line(std::string_view line) {
    return {column(line, 0, 10), column(line, 10, 10), column(line, 20, 30), column(line, 50, 10),
            column(line, 60, 10)};
}

// Heading rows end after the unpadded label and value rows end with the unpadded type, so these
// lines are shorter than the editor's 70 characters. split_table_line still reads both kinds by
// the same columns.
std::string format_builtin_line(const SettingsRow& row) {
    std::string line = fit_field(row.group, 10) + fit_field(row.key, 10);
    if (row.type.empty()) return line + row.label;
    return line + fit_field(row.label, 30) + fit_field(row.value, 10) + row.type;
}

const TableTarget* table_target(std::string_view key) {
    // Keys compare exactly and case-sensitively; heading keys such as "m1", or an unknown key,
    // give null. The pointer refers into the static table, so it stays valid for the whole run.
    for (const BuiltInRow& row : kBuiltIn)
        if (has_target(row) && key == row.key) return &row.target;
    return nullptr;
}

const std::vector<SettingsRow>& builtin_table() {
    // Built once, on the first call, from kBuiltIn in the same order; C++ runs this static
    // initialisation only once even with concurrent callers.
    static const std::vector<SettingsRow> rows = [] {
        std::vector<SettingsRow> out;
        for (const BuiltInRow& r : kBuiltIn) out.push_back({r.group, r.key, r.label, r.value, r.type});
        return out;
    }();
    return rows;
}

std::string builtin_table_text() {
    std::string text;
    // Every line, headings included, ends in CR LF.
    for (const SettingsRow& row : builtin_table()) text += format_builtin_line(row) + "\r\n";
    return text;
}

}  // namespace mandibax
