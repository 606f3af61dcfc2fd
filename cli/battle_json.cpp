/*
 * Builds the one-line JSON record of a finished battle and the text of why it ended.
 * battle_end_reason tests the end conditions in a fixed order and returns the first that holds.
 * battle_json takes the slot scores, team totals and dense places for the slots that have a
 * program path, then writes the battle number, clicks, end reason and a units array. add_field
 * writes its own separating comma by looking at the last character, and add_text quotes and
 * escapes each text after turning it into UTF-8.
 */
#include "cli/battle_json.h"

#include <cstdio>
#include <vector>

#include "base/windows1252.h"
#include "engine/click_loop.h"
#include "engine/scoring.h"

namespace mandibax::cli {
namespace {

void add_text(std::string& out, const std::string& text) {
    out += '"';
    for (unsigned char c : windows1252_to_utf8(text)) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", c);
                    out += escape;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

// A comma is added unless the object was just opened. This needs a non-empty out, and every caller
// has already written a '{'.
void add_field(std::string& out, const char* name) {
    if (out.back() != '{') out += ',';
    out += '"';
    out += name;
    out += "\":";
}

}  // namespace

// Order matters: a battle whose queen died and in which one unit is left reports "queen died".
// With unitCount 3, two dead units give "one unit left"; with unitCount 1, no deaths are needed.
std::string battle_end_reason(const BattleContext& ctx) {
    const BattleState& st = ctx.state;
    const BattleSettings& set = ctx.settings;
    if (set.queenDeathEnds)
        for (int s = 1; s <= st.unitCount && s <= kMaxUnits; ++s)
            if (ctx.units[s].queen == -1 && ctx.units[s].dead == 1) return "queen died";
    int dead = 0;
    for (int s = 1; s <= st.unitCount && s <= kMaxUnits; ++s)
        if (ctx.units[s].dead == 1) ++dead;
    if (dead >= st.unitCount - 1) return "one unit left";
    // The team test is skipped when tournament settings are 1 and IFF is disabled.
    if (!(st.tournamentSettings == 1 && set.iffDisabled) && teams_left(ctx) == 1) return "one team left";
    if (set.endIfNotRoaming && st.count > kRoamingLimit) return "no movement";
    bool allEmpty = true;
    // Fuel is checked over every slot, not only the first unitCount, and a slot counts as empty
    // below 1.
    for (int s = 1; s <= kMaxUnits; ++s)
        if (ctx.units[s].fuel >= 1) allEmpty = false;
    if (allEmpty) return "out of fuel";
    // The click limit is only reported under tournament settings 1 with a non-zero limit; anything
    // else falls through to "stopped".
    if (st.tournamentSettings == 1 && set.clickLimit != 0 && st.clicks >= set.clickLimit) return "click limit";
    return "stopped";
}

std::string battle_json(const BattleContext& ctx) {
    const BattleState& st = ctx.state;
    SlotMask listed{};
    // Only slots with a program path are ranked and written to the units array.
    for (int s = 1; s <= kMaxUnits; ++s) listed[s] = !ctx.units[s].programPath.empty();
    SlotValues scores = slot_scores(ctx);
    SlotValues teams = team_totals(ctx, scores);
    std::vector<PlacedSlot> places = dense_ranking(scores, listed);

    std::string out = "{";
    add_field(out, "battle");
    out += std::to_string(st.battleNumber);
    add_field(out, "clicks");
    out += std::to_string(st.clicks);
    add_field(out, "end");
    add_text(out, battle_end_reason(ctx));
    add_field(out, "units");
    out += '[';
    bool first = true;
    for (int s = 1; s <= kMaxUnits; ++s) {
        if (!listed[s]) continue;
        const Unit& u = ctx.units[s];
        // Stays 0 when dense_ranking gives the slot no place.
        int place = 0;
        for (const PlacedSlot& p : places)
            if (p.slot == s) place = p.place;
        if (!first) out += ',';
        first = false;
        out += '{';
        add_field(out, "slot");
        out += std::to_string(s);
        add_field(out, "program");
        add_text(out, u.programPath);
        add_field(out, "name");
        add_text(out, u.name);
        add_field(out, "author");
        add_text(out, u.author);
        add_field(out, "team");
        add_text(out, u.iffCode);
        add_field(out, "place");
        out += std::to_string(place);
        add_field(out, "score");
        out += std::to_string(u.score);
        add_field(out, "team_total");
        out += std::to_string(teams[s]);
        add_field(out, "damage");
        out += std::to_string(u.damage);
        add_field(out, "fuel");
        out += std::to_string(u.fuel);
        add_field(out, "ammo");
        out += std::to_string(u.ammo);
        add_field(out, "alive");
        // Only dead == 0 counts as alive.
        out += u.dead == 0 ? "true" : "false";
        out += '}';
    }
    // Closes the array and the object; the newline keeps each battle on its own line.
    out += "]}\n";
    return out;
}

}  // namespace mandibax::cli
