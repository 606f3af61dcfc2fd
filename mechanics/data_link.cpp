/*
 * Carries out the data link lines of a unit's program. dlink recognises a "data link command" or
 * "data link resource" line, ends the turn and passes the line on. Both actions need the acting
 * unit's shield down and a victim standing back to back with it. A command insertion overwrites
 * the victim's current program line, a resource grab moves fuel or ammo to the acting unit, and
 * either success overheats the victim. Separately, incoming reports the side from which a missile
 * or grenade sharing the current unit's row or column approaches.
 */
#include "mechanics/data_link.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "base/text_format.h"
#include "base/debug_trace.h"
#include "mechanics/arena_cells.h"

namespace mandibax {
namespace {

constexpr std::string_view kCommandForm = "data link command";
constexpr std::string_view kResourceForm = "data link resource";
constexpr size_t kCommandTextStart = 17;    // the blank before the command
// "data link resource" has 18 characters, so the resource word starts after one blank at 19 and
// the amount at 23; in "data link resource fuel 30", the word is fuel and the amount text " 30".
constexpr size_t kResourceTextStart = 19;   // resource word and amount
constexpr size_t kResourceWordLength = 4;
constexpr size_t kAmountStart = 23;

void record(BattleContext& ctx, std::string message) {
    // debugLine is set before recordit so that the trace picks up this message.
    ctx.state.debugLine = std::move(message);
    recordit(ctx);
}

// A run-time failure of the line: nothing changes, and the debug trace gets
// the fatal-error record.
void fail_line(BattleContext& ctx) {
    record(ctx, ctx.current().name + " Fatal error >> " + ctx.state.currentLine);
}

// The slot standing back to back with the current unit, or 0.
int victim_behind(const BattleContext& ctx) {
    const Unit& u = ctx.units[ctx.state.currentUnit];
    if (u.heading < kNorth || u.heading > kWest) return 0;
    CellOffset ahead = heading_offset(u.heading);
    // Subtracting the heading offset looks one cell behind the unit. Off-grid cells read as
    // barriers, which are never unit codes.
    int code = cell_code(ctx, row_of_y(ctx, u.y) - ahead.dRow, column_of_x(ctx, u.x) - ahead.dCol);
    if (!is_unit_code(code)) return 0;
    // Headings 1, 2, 3 and 4 require 3, 4, 1 and 2 respectively from the unit behind.
    int required = (u.heading + 1) % 4 + 1;  // the opposite heading
    return ctx.units[code].heading == required ? code : 0;
}

void overheat(BattleContext& ctx, Unit& victim) {
    // The heat is set rather than added, so the victim ends just past the limit whatever its heat
    // was before.
    victim.heat = round_to_int16(static_cast<double>(ctx.settings.overheatLimit) + 1);
}

void command_insertion(BattleContext& ctx) {
    BattleState& st = ctx.state;
    int me = st.currentUnit;
    if (ctx.units[me].shield != 0) {
        record(ctx, ">>> Data link command insertion failed! Shield up");
        return;
    }
    int victim = victim_behind(ctx);
    if (victim == 0) {
        record(ctx, ">>> Data link command insertion failed!");
        return;
    }
    Unit& v = ctx.units[victim];
    if (v.lineNumber < 1 || v.lineNumber > kMaxLines) {
        fail_line(ctx);  // the victim has run off its program: no line to replace
        return;
    }
    // The planted text keeps the blank at position 17 and replaces only the victim's current line;
    // its lineNumber is left as it was.
    v.programLines[v.lineNumber] = st.currentLine.substr(kCommandTextStart);
    overheat(ctx, v);
    ctx.redo = -1;  // a stored program has changed
    append_log_line(ctx, me, " had a successful data link command insertion into " + v.name);
    record(ctx, ">>> Data link command insertion successful!");
}

// The amount of a resource grab: a whole number in the 16-bit range, written
// as a number and nothing else (blanks around it allowed).
std::optional<int16_t> grab_amount(std::string_view text) {
    std::string number(trim_blanks(text));
    size_t i = 0;
    auto digits = [&] {
        size_t from = i;
        while (i < number.size() && number[i] >= '0' && number[i] <= '9') ++i;
        return i > from;
    };
    // Accepts an optional sign, digits with an optional fraction, and an optional lowercase e
    // exponent. "12", "-3.5", ".5" and "1e3" pass, while "", "5x" and "1.2.3" fail.
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) ++i;
    bool whole = digits();
    bool fraction = false;
    if (i < number.size() && number[i] == '.') {
        ++i;
        fraction = digits();
    }
    if (!whole && !fraction) return std::nullopt;
    if (i < number.size() && number[i] == 'e') {
        ++i;
        if (i < number.size() && (number[i] == '+' || number[i] == '-')) ++i;
        if (!digits()) return std::nullopt;
    }
    if (i != number.size()) return std::nullopt;
    double value = std::strtod(number.c_str(), nullptr);
    if (!std::isfinite(value)) return std::nullopt;
    // Rounds half to even: "2.5" becomes 2 and "3.5" becomes 4, while "40000" lands outside the
    // 16-bit range and fails.
    int64_t rounded = round_half_even(value);
    if (rounded < INT16_MIN || rounded > INT16_MAX) return std::nullopt;
    return static_cast<int16_t>(rounded);
}

bool fits_int16(int64_t value) { return value >= INT16_MIN && value <= INT16_MAX; }

void resource_grab(BattleContext& ctx) {
    BattleState& st = ctx.state;
    int me = st.currentUnit;
    if (ctx.units[me].shield != 0) {
        record(ctx, ">>> Data link resource grab failed! Shield up");
        return;
    }
    int victim = victim_behind(ctx);
    if (victim == 0) {
        record(ctx, ">>> Data link resource grab failed!");
        return;
    }
    const std::string& line = st.currentLine;
    std::string_view rest = std::string_view(line).substr(std::min(line.size(), kResourceTextStart));
    std::string_view word = rest.substr(0, kResourceWordLength);
    std::optional<int16_t> asked =
        grab_amount(std::string_view(line).substr(std::min(line.size(), kAmountStart)));
    // A missing or malformed amount fails the line only after the shield and victim checks have
    // passed.
    if (!asked) {
        fail_line(ctx);
        return;
    }
    Unit& u = ctx.units[me];
    Unit& v = ctx.units[victim];
    // For any word other than fuel or ammo nothing moves, yet the victim still overheats and the
    // grab is logged as successful.
    int16_t* mine = word == "fuel" ? &u.fuel : word == "ammo" ? &u.ammo : nullptr;
    int16_t* theirs = word == "fuel" ? &v.fuel : word == "ammo" ? &v.ammo : nullptr;
    if (mine != nullptr) {
        // The grab never takes more than the victim holds: asking 50 from a victim with 20 fuel
        // moves 20.
        int64_t taken = std::min<int64_t>(*asked, *theirs);
        // Either total leaving the 16-bit range is an overflow: the line
        // fails before anything has moved.
        if (!fits_int16(*theirs - taken) || !fits_int16(*mine + taken)) {
            fail_line(ctx);
            return;
        }
        *theirs = static_cast<int16_t>(*theirs - taken);
        *mine = static_cast<int16_t>(*mine + taken);
    }
    overheat(ctx, v);
    append_log_line(ctx, me,
                  " had a successful data link " + std::string(rest) + " resource grab from " + v.name);
    record(ctx, ">>> Data link resource grab successful!");
}

}  // namespace

void dlink(BattleContext& ctx) {
    BattleState& st = ctx.state;
    const std::string& line = st.currentLine;
    // Tracing and password lines can never be planted in another unit.
    if (line.find("debug on") != std::string::npos || line.find("password") != std::string::npos)
        return;
    // Each form must start the line, since rfind from position 0 tests only the prefix.
    bool command = line.rfind(kCommandForm, 0) == 0;
    bool resource = line.rfind(kResourceForm, 0) == 0;
    if (!command && !resource) return;
    // The turn ends and the line counts as recognised even when the action then fails.
    st.turnEnded = 1;
    st.lineRecognized = 1;
    if (command)
        command_insertion(ctx);
    else
        resource_grab(ctx);
}

int incoming(BattleContext& ctx) {
    const Unit& me = ctx.units[ctx.state.currentUnit];
    int slot = 0;
    bool columnMatch = false, rowMatch = false;
    // Each loop keeps the last slot whose missile or grenade shares the unit's column (x) or row
    // (y), so a row match overrides the slot of a column match.
    for (int s = 1; s <= kMaxUnits; ++s) {
        const Unit& o = ctx.units[s];
        if (o.missileX == me.x || o.grenadeX == me.x) {
            columnMatch = true;
            slot = s;
        }
    }
    for (int s = 1; s <= kMaxUnits; ++s) {
        const Unit& o = ctx.units[s];
        if (o.missileY == me.y || o.grenadeY == me.y) {
            rowMatch = true;
            slot = s;
        }
    }
    if (slot == 0) return 0;
    // Both kinds are tested from the slot last matched; a later rule that
    // holds overrides an earlier one.
    const Unit& o = ctx.units[slot];
    int from = 0;
    if (columnMatch) {
        // For example, a missile at a larger y than the unit that heads north is arriving from the
        // south.
        if (o.missileY > me.y && o.missileHeading == kNorth) from = kSouth;
        if (o.missileY < me.y && o.missileHeading == kSouth) from = kNorth;
        if (o.grenadeY > me.y && o.grenadeHeading == kNorth) from = kSouth;
        if (o.grenadeY < me.y && o.grenadeHeading == kSouth) from = kNorth;
    }
    if (rowMatch) {
        if (o.missileX > me.x && o.missileHeading == kWest) from = kEast;
        if (o.missileX < me.x && o.missileHeading == kEast) from = kWest;
        if (o.grenadeX > me.x && o.grenadeHeading == kWest) from = kEast;
        if (o.grenadeX < me.x && o.grenadeHeading == kEast) from = kWest;
    }
    return from;
}

}  // namespace mandibax
