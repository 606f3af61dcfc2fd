/*
 * Resolves the read-only "#" variables for the current unit. Each name maps to an id: damage
 * settings to 1000 plus the setting number, named variables to their Sys position plus one, and 0
 * for none. lookup_system_variable writes a value as text, and system_variable_number returns the
 * number that text reads back as, skipping the text for whole numbers. system_variable_is_number
 * tells when "#scan" holds a word instead. The nearest enemy and friend values run a scan each
 * time they are read.
 */
#include "interpreter/system_variables.h"

#include <cmath>
#include <cstdint>

#include "base/text_format.h"
#include "interpreter/number_format.h"
#include "interpreter/variables.h"
#include "mechanics/arena_cells.h"
#include "mechanics/data_link.h"

namespace mandibax {
namespace {

// Line preparation asks for every word of a line holding "~" or "#", so the
// name is found by a switch on its hash rather than a chain of compares.
enum class Sys {
    CurFuel, MaxFuel, CurAmmo, SetAmmo, CurLife, MaxLife, CurHead, CurScore, StratX, StratY,
    Random, Burn, Alive, Scan, Shield, HeatLevel, OverheatOff, SnodeOff, SmartClickOff,
    BloodModeOn, LastZibbitOn, OverheatSet, CloakStatus, XPos, YPos, EnemyD, EnemyH, EnemyX,
    EnemyY, FriendD, FriendH, FriendX, FriendY, Inbound, None,
};

// In the order of Sys, so kNames[static_cast<int>(id)] is the name of id; the static_assert below
// ties its length to Sys::None.
constexpr std::string_view kNames[] = {
    "#cur_fuel", "#max_fuel", "#cur_ammo", "#set_ammo", "#cur_life", "#max_life", "#cur_head",
    "#cur_score", "#strat_x", "#strat_y", "#random", "#burn", "#alive", "#scan", "#shield",
    "#heatlevel", "#overheatoff", "#snodeoff", "#smartclickoff", "#bloodmodeon",
    "#lastzibbiton", "#overheatset", "#cloakstatus", "#x_pos", "#y_pos", "#enemy_d",
    "#enemy_h", "#enemy_x", "#enemy_y", "#friend_d", "#friend_h", "#friend_x", "#friend_y",
    "#inbound",
};
static_assert(std::size(kNames) == static_cast<size_t>(Sys::None));

// Names match whatever the case of the word.
constexpr char fold_case(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Only `word` is folded, since every name compared here is already lower case.
constexpr bool same_name(std::string_view name, std::string_view word) {
    if (name.size() != word.size()) return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (name[i] != fold_case(word[i])) return false;
    return true;
}

// FNV-1a over the case-folded bytes; because it is constexpr, it also computes the case labels of
// id_of at compile time.
constexpr uint32_t name_hash(std::string_view s) {
    uint32_t h = 2166136261u;
    for (char c : s) h = (h ^ static_cast<unsigned char>(fold_case(c))) * 16777619u;
    return h;
}

// Two names with the same hash would give duplicate case labels and fail to compile. A word
// outside the table can still share a name's hash, so a hit is checked with same_name before it is
// returned.
constexpr Sys id_of(std::string_view word) {
    Sys id = Sys::None;
    switch (name_hash(word)) {
#define MANDIBAX_SYS(n) case name_hash(kNames[static_cast<int>(Sys::n)]): id = Sys::n; break;
        MANDIBAX_SYS(CurFuel) MANDIBAX_SYS(MaxFuel) MANDIBAX_SYS(CurAmmo) MANDIBAX_SYS(SetAmmo)
        MANDIBAX_SYS(CurLife) MANDIBAX_SYS(MaxLife) MANDIBAX_SYS(CurHead) MANDIBAX_SYS(CurScore)
        MANDIBAX_SYS(StratX) MANDIBAX_SYS(StratY) MANDIBAX_SYS(Random) MANDIBAX_SYS(Burn)
        MANDIBAX_SYS(Alive) MANDIBAX_SYS(Scan) MANDIBAX_SYS(Shield) MANDIBAX_SYS(HeatLevel)
        MANDIBAX_SYS(OverheatOff) MANDIBAX_SYS(SnodeOff) MANDIBAX_SYS(SmartClickOff)
        MANDIBAX_SYS(BloodModeOn) MANDIBAX_SYS(LastZibbitOn) MANDIBAX_SYS(OverheatSet)
        MANDIBAX_SYS(CloakStatus) MANDIBAX_SYS(XPos) MANDIBAX_SYS(YPos) MANDIBAX_SYS(EnemyD)
        MANDIBAX_SYS(EnemyH) MANDIBAX_SYS(EnemyX) MANDIBAX_SYS(EnemyY) MANDIBAX_SYS(FriendD)
        MANDIBAX_SYS(FriendH) MANDIBAX_SYS(FriendX) MANDIBAX_SYS(FriendY) MANDIBAX_SYS(Inbound)
#undef MANDIBAX_SYS
        default: return Sys::None;
    }
    return same_name(kNames[static_cast<int>(id)], word) ? id : Sys::None;
}
static_assert(id_of("#inbound") == Sys::Inbound && id_of("#Cur_Fuel") == Sys::CurFuel);

// "#damset1".."#damset18" are settings 1..18, "#damset19".."#damset22" are 21..24.
int damage_setting(std::string_view word) {
    constexpr std::string_view kPrefix = "#damset";
    // One or two digits must follow the prefix, so "#damset" alone and "#damset123" give 0.
    if (word.size() < kPrefix.size() + 1 || word.size() > kPrefix.size() + 2) return 0;
    if (!same_name(kPrefix, word.substr(0, kPrefix.size()))) return 0;
    int n = 0;
    for (char c : word.substr(kPrefix.size())) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    // Rejects 0, numbers past 22 and a leading zero such as "#damset05"; 19..22 then shift by two,
    // so "#damset20" is setting 22.
    if (n < 1 || n > 22 || word[kPrefix.size()] == '0') return 0;
    return n <= 18 ? n : n + 2;
}

// Any other scan result gives -1, which makes "#scan" read as the scan's own word.
int scan_code(const std::string& scan) {
    if (scan == "barrier") return 1;
    if (scan == "enemy") return 2;
    if (scan == "mine") return 3;
    if (scan == "friend") return 4;
    if (scan == "flag") return 5;
    if (scan == "nothing") return 0;
    return -1;
}


// A property of the nearest enemy or friend, 0 without one.
double nearest(BattleContext& ctx, NearestSearch mode, Sys which) {
    // The mode is set in the state before cscan runs, and the found slot is taken back from
    // nearestFoundUnit; any slot outside 1..kMaxUnits reads as 0.
    ctx.state.nearestSearchMode = mode;
    cscan(ctx);
    int k = ctx.state.nearestFoundUnit;
    if (k < 1 || k > kMaxUnits) return 0;
    const Unit& u = ctx.units[k];
    switch (which) {
        case Sys::EnemyD: case Sys::FriendD: return u.damage;
        case Sys::EnemyH: case Sys::FriendH: return u.heading;
        case Sys::EnemyX: case Sys::FriendX: return cell_of_pixel(u.x, ctx.state.cellWidth);
        // Only EnemyY and FriendY reach here from numeric_value.
        default: return cell_of_pixel(u.y, ctx.state.cellHeight);
    }
}

// Sys::Scan and Sys::None fall to the default and read 0; each caller deals with "#scan" before
// coming here.
double numeric_value(BattleContext& ctx, Sys id) {
    const Unit& u = ctx.current();
    const BattleState& st = ctx.state;
    const BattleSettings& set = ctx.settings;
    switch (id) {
        case Sys::CurFuel: return u.fuel;
        case Sys::MaxFuel: return set.startFuel;
        case Sys::CurAmmo: return u.ammo;
        case Sys::SetAmmo: return set.startAmmo;
        case Sys::CurLife: return u.damage;
        case Sys::MaxLife: return set.maxDamage;
        case Sys::CurHead: return u.heading;
        case Sys::CurScore: return u.score;
        case Sys::StratX: return st.nodeX;
        case Sys::StratY: return st.nodeY;
        case Sys::Random: return u.randomValue;
        case Sys::Burn: return u.burnRate;
        case Sys::Alive: return st.aliveCount;
        case Sys::Shield: return u.shield;
        case Sys::HeatLevel: return u.heat;
        case Sys::OverheatOff: return set.shieldOverheatDisabled ? 1 : 0;
        case Sys::SnodeOff: return set.nodeDisabled ? 1 : 0;
        case Sys::SmartClickOff: return set.oneCommandPerClick ? 1 : 0;
        case Sys::BloodModeOn: return set.bloodMode ? 1 : 0;
        case Sys::LastZibbitOn: return set.lastAliveBonus ? 1 : 0;
        case Sys::OverheatSet: return set.overheatLimit;
        case Sys::CloakStatus: return u.cloaked != 0 ? 1 : 0;
        case Sys::XPos: return cell_of_pixel(u.x, st.cellWidth);
        case Sys::YPos: return cell_of_pixel(u.y, st.cellHeight);
        case Sys::EnemyD: case Sys::EnemyH: case Sys::EnemyX: case Sys::EnemyY:
            return nearest(ctx, kNearestEnemy, id);
        case Sys::FriendD: case Sys::FriendH: case Sys::FriendX: case Sys::FriendY:
            return nearest(ctx, kNearestFriend, id);
        case Sys::Inbound: return incoming(ctx);
        default: return 0;
    }
}

// Ids of the damage settings, past those of the named variables.
constexpr int kDamageSettingIds = 1000;

// What leading_number reads from the text append_number writes for `value`.
double read_back(double value, int digits) {
    // NaN, infinities and zero all read back as 0.
    if (!std::isfinite(value) || value == 0.0) return 0.0;
    // A whole number below the bound is written digit for digit.
    if (value == std::trunc(value) && std::fabs(value) < whole_number_bound(digits)) return value;
    // One buffer per thread, kept across calls so its storage is reused.
    thread_local std::string text;
    text.clear();
    append_number(text, value, LeadingZero::Omit, digits);
    return leading_number(text);
}

}  // namespace

int system_variable_id(std::string_view word) {
    // Damage settings take ids above kDamageSettingIds, and named ids are the Sys position plus
    // one, so "#cur_fuel" is 1, "#damset19" is 1000 + 21 = 1021, and 0 stays free for none.
    if (int setting = damage_setting(word)) return kDamageSettingIds + setting;
    Sys id = id_of(word);
    return id == Sys::None ? 0 : static_cast<int>(id) + 1;
}

bool system_variable_is_number(const BattleContext& ctx, int id) {
    // Only "#scan" can be a word, and only when the current unit's last scan text has no code.
    return id != static_cast<int>(Sys::Scan) + 1 || scan_code(ctx.units[ctx.state.currentUnit].lastScan) >= 0;
}

double system_variable_number(BattleContext& ctx, int id) {
    // damageSet is indexed by setting number, so ids 1001..1018 and 1021..1024 land on settings
    // 1..18 and 21..24.
    if (id > kDamageSettingIds)
        return read_back(ctx.settings.damageSet[id - kDamageSettingIds], kSingleDigits);
    const Sys sys = static_cast<Sys>(id - 1);
    // The scan code is returned as it is, -1 included.
    if (sys == Sys::Scan) return scan_code(ctx.current().lastScan);
    return read_back(numeric_value(ctx, sys), kDoubleDigits);
}

bool lookup_system_variable(BattleContext& ctx, std::string_view word, std::string& value) {
    if (int setting = damage_setting(word)) {
        // Settings are single precision: .9 must read .9, not .899999976158142.
        value.clear();
        append_number(value, ctx.settings.damageSet[setting], LeadingZero::Omit, kSingleDigits);
        return true;
    }
    Sys id = id_of(word);
    if (id == Sys::None) return false;
    // An unusual scan result is written as its own text, not as a number.
    if (id == Sys::Scan) {
        int code = scan_code(ctx.current().lastScan);
        if (code < 0) {
            value = ctx.current().lastScan;
            return true;
        }
        value.clear();
        append_number(value, code);
        return true;
    }
    // Enemy and friend values run cscan here, changing nearestSearchMode and nearestFoundUnit in
    // the state.
    double number = numeric_value(ctx, id);
    value.clear();
    append_number(value, number);
    return true;
}

}  // namespace mandibax
