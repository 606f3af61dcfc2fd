/*
 * Marks the current unit dead with no fuel, makes its grid cell a flag when inside the grid, and
 * paints the flag banner at its place. An ordinary unit's death goes to its log, and a queen's
 * goes to the battle summary. The death sound then plays.
 */
#include "interpreter/unit_death.h"

#include "base/text_format.h"
#include "mechanics/arena_cells.h"

namespace mandibax {
namespace {

constexpr int kFlagBannerSprite = 16;

}  // namespace

void unit_dies(BattleContext& ctx) {
    BattleState& st = ctx.state;
    const int slot = st.currentUnit;
    Unit& u = ctx.units[slot];
    u.dead = 1;
    u.fuel = 0;
    u.outOfFuelNoted = 1;
    const int row = unit_row(ctx, slot), col = unit_column(ctx, slot);
    if (inside_grid(row, col)) st.grid[row][col] = kCellFlag;
    ctx.fe().drawit(u.x, u.y, st.spriteWidth, st.spriteHeight);
    ctx.fe().paintit(kFlagBannerSprite, u.x, u.y, st.spriteWidth, st.spriteHeight);

    // A queen field of -1 marks the queen: her death costs deadQueenPenalty score and, with
    // queenDeathEnds, stops the battle by setting running to 0.
    if (u.queen != -1) {
        append_log_line(ctx, slot, " is killed! ...Memorial flag planted!");
    } else {
        add_clamped(u.score, -static_cast<int64_t>(ctx.settings.deadQueenPenalty));
        st.summary += st.clickLabel;
        st.summary += " The Queen ";
        st.summary += u.name;
        if (ctx.settings.queenDeathEnds) {
            st.summary += " has died! ...The battle has ended.\r\n";
            st.running = 0;
        } else {
            st.summary += " has died!\r\n";
        }
    }

    ctx.fe().useDeathSound();
    sounds(ctx, SoundCue::StartOrDeath);
    if (st.followCamView == -1) ctx.fe().followCamButton(slot, false);
}

}  // namespace mandibax
