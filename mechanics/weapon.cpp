/*
 * Carries out the three weapon commands. weapon matches the trimmed current line, then marks the
 * turn ended, the line recognized and a redraw requested before running fire_weapon,
 * discharge_energy or self_destruct. All three take damage, burn and points from the battle
 * settings by shared indices and write to the log through append_log_line. The two area attacks
 * read the eight neighbour codes before they clear flags and mines and flash. Their damage loops
 * then work from those codes, not from the changed grid.
 */
#include "mechanics/weapon.h"

#include <cmath>
#include <cstdio>

#include "base/text_format.h"
#include "base/unit_text.h"
#include "mechanics/arena_cells.h"
#include "mechanics/effect_flash.h"
#include "settings/tuning_index.h"

namespace mandibax {
namespace {

// The farthest cell a shell reaches ahead of the shooter; it also sizes kShellRows, so a range
// indexes that table directly.
constexpr int kShellRange = 5;
// The self-destruct blast scores as a direct missile hit on a raised shield.
constexpr int kBlastPoints = kMissileDirectShieldUp;

// Settings index (damage, burn and points line up for shells) and log text
// of a shell hit, by range 1..5 and the target's shield.
struct ShellRow {
    int shieldDown;
    int shieldUp;
    const char* downText;
    const char* upText;
};

// Row 0 is never used, because ranges start at 1. At range 3 against a raised shield,
// kShellShieldUpRange3 picks the damage, burn and points settings alike.
constexpr ShellRow kShellRows[kShellRange + 1] = {
    {0, 0, "", ""},
    {kShellShieldDownRange1, kShellShieldUpRange1, " at a range of 1 space for ", " with shields up at a range of 1 space for "},
    {kShellShieldDownRange2, kShellShieldUpRange2, " at a range of 2 spaces for ", " with shields up at a range of 2 spaces for "},
    {kShellShieldDownRange3, kShellShieldUpRange3, " at a range of 3 spaces for ", " with shields up at a range of 3 spaces for "},
    {kShellShieldDownRange4, kShellShieldUpRange4, " at a range of 4 spaces range for ", " with shields up at a range of 4 spaces for "},
    {kShellShieldDownRange5, kShellShieldUpRange5, " at a range of 5 spaces for ", " with shields up at a range of 5 spaces for "},
};

// A plain damage setting as the log writes it: a blank in the sign position
// when not negative, no ".0" on whole numbers, no leading zero on fractions.
std::string amount_text(double amount) {
    // Whole numbers under 1e9 in size go through sign_blank as integers, and the bound keeps the
    // int64_t cast in range.
    if (std::fabs(amount) < 1e9 && amount == std::floor(amount))
        return sign_blank(static_cast<int64_t>(amount));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", amount);
    std::string text = buffer;
    if (text.rfind("0.", 0) == 0) text.erase(0, 1);
    if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
    return amount >= 0 ? " " + text : text;
}

// Plain (not percentage) damage: added, then the sum rounded.
void add_plain_damage(Unit& target, double amount) {
    target.damage = round_to_int16(target.damage + amount);
}

// The eight neighbour codes of a unit, read before anything changes.
std::array<int16_t, 8> neighbour_codes(const BattleContext& ctx, const Unit& u) {
    int row = row_of_y(ctx, u.y), col = column_of_x(ctx, u.x);
    std::array<int16_t, 8> codes{};
    for (size_t i = 0; i < kCompass.size(); ++i)
        codes[i] = cell_code(ctx, row + kCompass[i].dRow, col + kCompass[i].dCol);
    return codes;
}

// Flags and mines next to the unit leave the grid; the barrier code stays.
void clear_flags_and_mines(BattleContext& ctx, const Unit& u, const std::array<int16_t, 8>& codes) {
    int row = row_of_y(ctx, u.y), col = column_of_x(ctx, u.x);
    // Works from the codes read earlier, so the cells cleared are exactly those that held codes
    // above kCellBarrier then.
    for (size_t i = 0; i < kCompass.size(); ++i)
        if (codes[i] > kCellBarrier) ctx.state.grid[row + kCompass[i].dRow][col + kCompass[i].dCol] = 0;
}

// After a 3x3 flash: cells that held a flag or mine get their background back.
void erase_cleared_neighbours(BattleContext& ctx, const Unit& u, const std::array<int16_t, 8>& codes) {
    // Only codes above kMaxUnits that are not the barrier get their background back. The pixel
    // position is the unit's own position moved by the compass offset times the cell size.
    for (size_t i = 0; i < kCompass.size(); ++i)
        if (codes[i] > kMaxUnits && codes[i] != kCellBarrier)
            erase_cell(ctx, u.x + kCompass[i].dCol * ctx.state.cellWidth,
                      u.y + kCompass[i].dRow * ctx.state.cellHeight);
}

// Shield counts as up only when it is exactly 1. The one chosen index feeds damageSet, pointsSet
// and burnSet, so a hit at range 2 on a lowered shield uses kShellShieldDownRange2 for all three.
void shell_hit(BattleContext& ctx, int shooter, int target, int range) {
    const BattleSettings& set = ctx.settings;
    Unit& t = ctx.units[target];
    const ShellRow& row = kShellRows[range];
    bool shieldUp = t.shield == 1;
    int index = shieldUp ? row.shieldUp : row.shieldDown;
    double amount = set.damageSet[index];

    paint_cell(ctx, kSpriteHitExplosion, t.x, t.y);
    sounds(ctx, SoundCue::Shoot);
    add_plain_damage(t, amount);
    append_log_line(ctx, shooter,
                  " hits " + trimmed_name(t) + (shieldUp ? row.upText : row.downText) +
                      amount_text(amount) + " points of damage!");
    add_clamped(ctx.units[shooter].score, set.pointsSet[index]);
    sounds(ctx, SoundCue::Boom);
    add_clamped(t.burnRate, set.burnSet[index]);
}

// Any use of the command uncloaks the unit. With ammo below 1 nothing else happens. Ammo is
// charged before the shield test, so a shielded unit pays for a shot it never fires.
void fire_weapon(BattleContext& ctx) {
    int me = ctx.state.currentUnit;
    Unit& u = ctx.units[me];
    u.cloaked = 0;
    if (u.ammo < 1) return;
    add_clamped(u.ammo, -ctx.settings.ammoCost[kShellAmmoCost]);
    if (u.shield != 0) return;  // the shot is spent on the unit's own shield

    CellOffset ahead = heading_offset(u.heading);
    // A heading that is not one of the four gives a zero offset. The shot is dropped, with the
    // ammo already spent.
    if (ahead.dRow == 0 && ahead.dCol == 0) return;
    int row = row_of_y(ctx, u.y), col = column_of_x(ctx, u.x);
    // Walks up to five cells ahead, and the first cell that is not empty ends the shot. If cells 1
    // and 2 are empty and a unit stands in cell 3, shell_hit runs with range 3.
    for (int range = 1; range <= kShellRange; ++range) {
        int code = cell_code(ctx, row + range * ahead.dRow, col + range * ahead.dCol);
        // The flying shell is drawn only in the first cell, and only when that cell is empty. It
        // is shown for effectDelay and then erased.
        if (range == 1 && code == kCellEmpty) {
            int x = u.x + ahead.dCol * ctx.state.cellWidth;
            int y = u.y + ahead.dRow * ctx.state.cellHeight;
            paint_cell(ctx, kSpriteShell[u.heading], x, y);
            ctx.fe().pause(ctx.state.effectDelay);
            erase_cell(ctx, x, y);
        }
        if (code == kCellEmpty) continue;
        if (is_unit_code(code)) shell_hit(ctx, me, code, range);
        return;  // barriers, flags and mines swallow the shell
    }
}

// The self burn is added first, then the blast is shown, then self damage. Every unit code among
// the eight neighbours then takes the same enemy damage and burn, and each one adds points to the
// user's score.
void discharge_energy(BattleContext& ctx) {
    const BattleSettings& set = ctx.settings;
    int me = ctx.state.currentUnit;
    Unit& u = ctx.units[me];
    u.cloaked = 0;
    add_clamped(u.burnRate, set.burnSet[kDischargeOnSelf]);

    std::array<int16_t, 8> codes = neighbour_codes(ctx, u);
    clear_flags_and_mines(ctx, u, codes);
    flash3x3(ctx, kSpriteDischarge3x3, u.x, u.y, SoundCue::Flag);
    erase_cleared_neighbours(ctx, u, codes);

    double selfAmount = set.damageSet[kDischargeOnSelf];
    add_plain_damage(u, selfAmount);
    append_log_line(ctx, me,
                  " discharged energy doing " + amount_text(selfAmount) + " point of damage to itself!");

    double amount = set.damageSet[kDischargeOnEnemy];
    for (int16_t code : codes) {
        if (!is_unit_code(code)) continue;
        Unit& t = ctx.units[code];
        add_plain_damage(t, amount);
        append_log_line(ctx, me,
                      " zaps " + trimmed_name(t) + " with energy discharge inflicting " +
                          amount_text(amount) + " points of damage!");
        add_clamped(t.burnRate, set.burnSet[kDischargeOnEnemy]);
        add_clamped(u.score, set.pointsSet[kDischargeOnEnemy]);
        sounds(ctx, SoundCue::Boom);
    }
}

// Strength is what the unit still had before reaching maxDamage. With maxDamage 100 and damage 30,
// the blast is 70 points and the unit's damage becomes 100.
void self_destruct(BattleContext& ctx) {
    const BattleSettings& set = ctx.settings;
    int me = ctx.state.currentUnit;
    Unit& u = ctx.units[me];

    std::array<int16_t, 8> codes = neighbour_codes(ctx, u);
    // The blast sweeps adjacent flags and mines away, as a discharge does.
    clear_flags_and_mines(ctx, u, codes);
    flash3x3(ctx, kSpriteSelfDestruct, u.x, u.y, SoundCue::Flag);
    erase_cleared_neighbours(ctx, u, codes);

    int strength = set.maxDamage - u.damage;
    u.damage = round_to_int16(set.maxDamage);
    append_log_line(ctx, me, " self destructs sending out a " + std::to_string(strength) + " point blast wave!");

    // Dead with no fuel, and its cell is emptied before it is erased from the view.
    u.dead = 1;
    u.fuel = 0;
    u.outOfFuelNoted = 1;
    int row = row_of_y(ctx, u.y), col = column_of_x(ctx, u.x);
    if (inside_grid(row, col)) ctx.state.grid[row][col] = kCellEmpty;  // no memorial flag
    erase_cell(ctx, u.x, u.y);

    for (int16_t code : codes) {
        if (!is_unit_code(code)) continue;
        Unit& t = ctx.units[code];
        // Neighbours take the whole strength as damage, clamped, and no damage setting is used.
        // The log line is written under the hit unit's slot.
        add_clamped(t.damage, strength);
        append_log_line(ctx, code,
                      " is nailed by blast wave when " + trimmed_name(u) + " takes it's own life!");
        add_clamped(t.burnRate, set.burnSet[kSelfDestructBlastBurn]);
        // The destroyed unit still gains kBlastPoints for each adjacent unit the blast reaches.
        add_clamped(u.score, set.pointsSet[kBlastPoints]);
        sounds(ctx, SoundCue::Boom);
    }
}

}  // namespace

// Only an exact match after trimming blanks is a weapon command. Any other line returns with the
// state untouched.
void weapon(BattleContext& ctx) {
    std::string_view line = trim_blanks(ctx.state.currentLine);
    void (*command)(BattleContext&) = nullptr;
    if (line == "fire weapon") command = fire_weapon;
    else if (line == "discharge energy") command = discharge_energy;
    else if (line == "self destruct") command = self_destruct;
    if (command == nullptr) return;

    BattleState& st = ctx.state;
    // These flags are set before the command runs, so even a shot with no ammo ends the turn and
    // asks for a redraw.
    st.turnEnded = 1;
    st.lineRecognized = 1;
    st.redrawRequest = 1;
    command(ctx);
}

}  // namespace mandibax
