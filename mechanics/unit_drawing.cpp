/*
 * Chooses and draws a unit's sprite on the battle view. unit_sprite picks from four tables indexed
 * by heading, by shield and walk frame. paint_unit_at paints that sprite and the flags at any
 * pixel. draw_unit erases the unit's own cell, paints it there and flips the walk frame.
 */
#include "mechanics/unit_drawing.h"

#include <array>

namespace mandibax {
namespace {

// Indexed by heading - 1 (north, east, south, west).
constexpr std::array<int, 4> kFrameA = {28, 29, 30, 2};
constexpr std::array<int, 4> kFrameB = {3, 31, 27, 32};
constexpr std::array<int, 4> kShieldedA = {41, 42, 43, 44};
constexpr std::array<int, 4> kShieldedB = {51, 52, 53, 54};

}  // namespace

int unit_sprite(const Unit& u) {
    if (u.heading < kNorth || u.heading > kWest) return 0;
    bool frameA = u.walkFrame == 1;
    // Any nonzero shield picks the shielded tables, and walkFrame 1 picks set A. For example,
    // heading 2 with shield 0 and walkFrame 1 gives kFrameA[1], sprite 29.
    const auto& set = u.shield != 0 ? (frameA ? kShieldedA : kShieldedB) : (frameA ? kFrameA : kFrameB);
    return set[u.heading - 1];
}

void paint_unit_at(BattleContext& ctx, int slot, int x, int y) {
    const Unit& u = ctx.units[slot];
    int w = ctx.state.spriteWidth, h = ctx.state.spriteHeight;
    FrontEnd& fe = ctx.fe();
    if (int sprite = unit_sprite(u)) fe.paintit(sprite, x, y, w, h);
    if (slot == ctx.settings.markedUnit) fe.paintit(kMarkerFlagSprite, x, y, w, h);
    if (u.queen == -1) fe.paintit(kQueenFlagSprite, x, y, w, h);
}

void draw_unit(BattleContext& ctx, int slot) {
    Unit& u = ctx.units[slot];
    ctx.fe().drawit(u.x, u.y, ctx.state.spriteWidth, ctx.state.spriteHeight);
    paint_unit_at(ctx, slot, u.x, u.y);
    // The legs alternate with every redraw: the next one shows the other frame.
    u.walkFrame = u.walkFrame == 1 ? 0 : 1;
}

}  // namespace mandibax
