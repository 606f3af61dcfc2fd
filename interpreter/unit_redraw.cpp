#include "interpreter/unit_redraw.h"

#include "engine/click_loop.h"

namespace mandibax {
namespace {

constexpr int kMarkerFlagSprite = 98;
constexpr int kQueenFlagSprite = 99;

// [shield up][frame B][heading - 1]
constexpr int kUnitSprites[2][2][4] = {
    {{28, 29, 30, 2}, {3, 31, 27, 32}},
    {{41, 42, 43, 44}, {51, 52, 53, 54}},
};

}  // namespace

int unit_sprite(const Unit& u) {
    if (u.heading < kNorth || u.heading > kWest) return 0;
    return kUnitSprites[u.shield != 0 ? 1 : 0][u.walkFrame == 1 ? 0 : 1][u.heading - 1];
}

void erase_unit(BattleContext& ctx) {
    const Unit& u = ctx.current();
    ctx.fe().drawit(u.x, u.y, ctx.state.spriteWidth, ctx.state.spriteHeight);
}

void redraw_unit(BattleContext& ctx) {
    const BattleState& st = ctx.state;
    Unit& u = ctx.current();
    FrontEnd& fe = ctx.fe();
    const int w = st.spriteWidth, h = st.spriteHeight;
    fe.drawit(u.x, u.y, w, h);
    if (int role = unit_sprite(u)) fe.paintit(role, u.x, u.y, w, h);
    u.walkFrame = u.walkFrame == 1 ? 0 : 1;
    if (st.currentUnit == ctx.settings.markedUnit) fe.paintit(kMarkerFlagSprite, u.x, u.y, w, h);
    if (u.queen == -1) fe.paintit(kQueenFlagSprite, u.x, u.y, w, h);
    // Name labels live on the battle view, which Text Mode does not show.
    if (ctx.settings.showNames && ctx.settings.viewMode != ViewMode::TextMode)
        fe.nameLabel(st.currentUnit, nameLabelText(u), u.x + st.cellWidth, u.y - st.cellHeight, true);
}

}  // namespace mandibax
