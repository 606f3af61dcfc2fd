/*
 * Wraps the front end's paint and background calls for the weapon effects, sizing single cells
 * from the battle state. flash3x3 brackets its three-cell-square sprite with a scratch save and
 * restore, so the view looks as before once the cue and pause are over.
 */
#include "mechanics/effect_flash.h"

namespace mandibax {

void paint_cell(BattleContext& ctx, int role, int x, int y) {
    ctx.fe().paintit(role, x, y, ctx.state.spriteWidth, ctx.state.spriteHeight);
}

void erase_cell(BattleContext& ctx, int x, int y) {
    ctx.fe().drawit(x, y, ctx.state.cellWidth, ctx.state.cellHeight);
}

void flash3x3(BattleContext& ctx, int role, int x, int y, SoundCue cue) {
    const BattleState& st = ctx.state;
    int left = x - st.cellWidth, top = y - st.cellHeight;
    int width = 3 * st.cellWidth, height = 3 * st.cellHeight;
    FrontEnd& fe = ctx.fe();
    fe.saveScratch(left, top, width, height);
    fe.paintit(role, left, top, width, height);
    sounds(ctx, cue);
    fe.pause(st.effectDelay);
    fe.restoreScratch(left, top, width, height);
}

}  // namespace mandibax
