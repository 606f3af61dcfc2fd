/*
 * Resolves a blast around an impact cell. It reads the grid codes of the impact cell and its eight
 * neighbours, flashes the 3x3 sprite, and wipes the empty cells of the block. It then scores each
 * unit found there. The hit helper turns one BlastHit rule into damage, a log line, burn rate,
 * points and a sound for the projectile's owner.
 */
#include "mechanics/explosion.h"

#include <array>
#include <string>

#include "base/text_format.h"
#include "mechanics/arena_cells.h"
#include "mechanics/effect_flash.h"

namespace mandibax {
namespace {

// Damage is maxDamage times the settings fraction, rounded half to even: maxDamage 10 and fraction
// 0.35 give 3.5, so 4. Every field grows through add_clamped.
void hit(BattleContext& ctx, int owner, int target, const BlastHit& rule, bool fragment) {
    const BattleSettings& set = ctx.settings;
    Unit& t = ctx.units[target];
    float share = set.damageSet[rule.damageIndex] * static_cast<float>(set.maxDamage);
    int64_t amount = round_half_even(share);
    add_clamped(t.damage, amount);
    append_log_line(ctx, target,
                  std::string(rule.beforeOwner) + std::string(trim_blanks(ctx.units[owner].name)) +
                      rule.afterOwner + std::to_string(amount) + " damage!");
    add_clamped(t.burnRate, set.burnSet[rule.burnIndex]);
    if (fragment && target == owner) return;  // no credit for hurting oneself
    add_clamped(ctx.units[owner].score, set.pointsSet[rule.pointsIndex]);
    // Only credited hits reach the sound, so a fragment striking the owner stays silent.
    sounds(ctx, SoundCue::Boom);
}

}  // namespace

void explode(BattleContext& ctx, int x, int y, const BlastRules& rules) {
    BattleState& st = ctx.state;
    int owner = st.currentUnit;
    st.redrawRequest = 1;

    int row = row_of_y(ctx, y), col = column_of_x(ctx, x);
    // Codes are read before any drawing or damage, so each unit is judged by where it stood when
    // the blast began.
    std::array<int16_t, 8> around{};
    for (size_t i = 0; i < kCompass.size(); ++i)
        around[i] = cell_code(ctx, row + kCompass[i].dRow, col + kCompass[i].dCol);
    int16_t centre = cell_code(ctx, row, col);

    flash3x3(ctx, kSpriteBlast3x3, x, y, SoundCue::Boom);
    for (int dRow = -1; dRow <= 1; ++dRow)
        for (int dCol = -1; dCol <= 1; ++dCol)
            if (cell_code(ctx, row + dRow, col + dCol) == kCellEmpty)
                erase_cell(ctx, x + dCol * st.cellWidth, y + dRow * st.cellHeight);

    // Shielded units first, then the rest; fragments before the direct hit.
    for (int shield : {1, 0}) {
        const BlastHit& fragments = shield == 1 ? rules.fragmentsShieldUp : rules.fragmentsShieldDown;
        const BlastHit& direct = shield == 1 ? rules.directShieldUp : rules.directShieldDown;
        for (int16_t code : around)
            if (is_unit_code(code) && ctx.units[code].shield == shield) hit(ctx, owner, code, fragments, true);
        if (is_unit_code(centre) && ctx.units[centre].shield == shield) hit(ctx, owner, centre, direct, false);
    }
}

}  // namespace mandibax
