/*
 * Exercises mek_missile through the Arena fixture: units are placed on a grid, launchMissile fires
 * from one of them, and each step gives that unit its turn before one mek_missile call. The tests
 * check where a flight ends, the damage and burn-rate rise of each unit in the blast, the owner's
 * score, the wording and order of the log, and the paint and erase calls for the missile sprite.
 */
#include <gtest/gtest.h>

#include "mechanics/missiles.h"
#include "tests/arena_fixture.h"

namespace mandibax {
namespace {

using test::Arena;

// One step is a turn for the slot followed by one mek_missile call; the flight lengths below are
// counted in these steps.
void step(Arena& a, int slot) {
    a.turn(slot);
    mek_missile(a.ctx);
}

TEST(Missile, AdjacentEnemyTakesDirectHitAndOwnerTakesFragmentsWithoutPoints) {
    Arena a;
    Unit& owner = a.place(1, 10, 5, kEast);
    Unit& enemy = a.place(2, 10, 6, kWest);
    a.launchMissile(1);
    step(a, 1);

    // Unshielded, the adjacent target takes 9 from the direct hit and the owner takes 7 from
    // fragments, and each burn rate rises from 1 by the damage taken. Only the direct hit scores,
    // 500, and the missile's fields return to 0.
    EXPECT_EQ(enemy.damage, 9);
    EXPECT_EQ(enemy.burnRate, 10);
    EXPECT_EQ(owner.damage, 7);
    EXPECT_EQ(owner.burnRate, 8);
    EXPECT_EQ(owner.score, 500);
    EXPECT_EQ(owner.missileInFlight, 0);
    EXPECT_EQ(owner.missileX, 0);
    EXPECT_EQ(owner.missileY, 0);
    EXPECT_EQ(a.ctx.state.redrawRequest, 1);
    EXPECT_EQ(a.log(), (std::vector<std::string>{"AI #01 is pummled by AI #01's misile fragments doing 7 damage!",
                                                 "AI #02 is crushed by AI #01's misile direct hit doing 9 damage!"}));
}

TEST(Missile, BarrierTenCellsAheadIsHitOnTheNinthStep) {
    Arena a;
    Unit& owner = a.place(1, 10, 2, kEast);
    a.set(10, 12, kCellBarrier);
    Unit& behindTheWall = a.place(2, 9, 13, kNorth);  // next to the barrier cell only
    a.launchMissile(1);
    for (int k = 1; k <= 8; ++k) {
        step(a, 1);
        ASSERT_EQ(owner.missileInFlight, 1) << "step " << k;
        // The missile starts in the owner's column 2 and moves one column per step.
        ASSERT_EQ(a.col(owner.missileX), 2 + k) << "step " << k;
        ASSERT_EQ(a.row(owner.missileY), 10);
    }
    // Cleared so the check below sees only the ninth step's redraw.
    a.ctx.state.redrawRequest = 0;
    step(a, 1);
    EXPECT_EQ(owner.missileInFlight, 0);
    EXPECT_EQ(a.ctx.state.redrawRequest, 1) << "the ninth step explodes";
    EXPECT_EQ(a.code(10, 12), kCellBarrier);
    // The blast is centred on the barrier, which survives, and the unit diagonally beside it takes
    // 7, scored at 400.
    EXPECT_EQ(behindTheWall.damage, 7);
    EXPECT_EQ(owner.score, 400);
}

TEST(Missile, StopsAtFlagsAndMinesWithoutChangingThem) {
    for (int16_t blocker : {kCellFlag, kCellMine}) {
        Arena a;
        Unit& owner = a.place(1, 10, 2, kSouth);
        a.set(13, 2, blocker);
        Unit& beside = a.place(2, 13, 3, kNorth);
        a.launchMissile(1);
        step(a, 1);
        EXPECT_EQ(owner.missileInFlight, 1);
        step(a, 1);
        EXPECT_EQ(owner.missileInFlight, 0) << blocker;
        EXPECT_EQ(a.code(13, 2), blocker);
        EXPECT_EQ(beside.damage, 7) << "fragments from the blocker's cell";
    }
}

TEST(Missile, FourPassesHitShieldedUnitsFirstAndFragmentsBeforeTheDirectHit) {
    Arena a(6);
    Unit& owner = a.place(1, 10, 2, kEast);
    Unit& centre = a.place(2, 10, 8, kWest);
    centre.shield = 1;
    Unit& north = a.place(3, 9, 8, kNorth);
    Unit& east = a.place(4, 10, 9, kNorth);
    east.shield = 1;
    Unit& southWest = a.place(5, 11, 7, kNorth);
    southWest.shield = 1;
    Unit& northWest = a.place(6, 9, 7, kNorth);
    a.launchMissile(1);
    // Column 6 is two cells short of the centre unit, the same distance from which the barrier
    // test's ninth step explodes.
    owner.missileX = static_cast<int16_t>(6 * a.ctx.state.cellWidth);  // mid-flight
    step(a, 1);

    EXPECT_EQ(a.log(), (std::vector<std::string>{
                           "AI #04 protected by shield is damaged by AI #01's misile fragments doing 4 damage!",
                           "AI #05 protected by shield is damaged by AI #01's misile fragments doing 4 damage!",
                           "AI #02 protected by shield is shaken by AI #01's misile direct hit doing 6 damage!",
                           "AI #03 is pummled by AI #01's misile fragments doing 7 damage!",
                           "AI #06 is pummled by AI #01's misile fragments doing 7 damage!"}));
    EXPECT_EQ(centre.burnRate, 7);
    EXPECT_EQ(east.burnRate, 5);
    EXPECT_EQ(southWest.burnRate, 5);
    EXPECT_EQ(north.burnRate, 8);
    EXPECT_EQ(northWest.burnRate, 8);
    // Points by kind of hit: 200 for each shielded fragment hit, 300 for the shielded direct hit
    // and 400 for each unshielded fragment hit; shielded damage is 4 for fragments and 6 for a
    // direct hit.
    EXPECT_EQ(owner.score, 200 + 200 + 300 + 400 + 400);
    EXPECT_EQ(owner.damage, 0);
}

TEST(Missile, ShieldedOwnerNextToTheImpactTakesShieldedFragments) {
    Arena a;
    Unit& owner = a.place(1, 10, 5, kNorth);
    owner.shield = 1;
    Unit& enemy = a.place(2, 9, 5, kSouth);
    enemy.shield = 1;
    a.launchMissile(1);
    step(a, 1);
    // Shielded fragments cost the owner 4, unscored, while the shielded direct hit on the enemy
    // deals 6 and scores 300.
    EXPECT_EQ(owner.damage, 4);
    EXPECT_EQ(owner.burnRate, 5);
    EXPECT_EQ(enemy.damage, 6);
    EXPECT_EQ(owner.score, 300);
}

TEST(Missile, OnlyFragmentsOnTheOwnerGoUnscored) {
    Arena a;
    Unit& owner = a.place(1, 10, 8, kNorth);
    a.launchMissile(1);
    // The owner has stepped into its own missile's path.
    owner.missileX = static_cast<int16_t>(6 * a.ctx.state.cellWidth);
    owner.missileHeading = kEast;
    step(a, 1);
    // The direct hit on the owner costs 9 and still scores the usual 500.
    EXPECT_EQ(owner.damage, 9);
    EXPECT_EQ(owner.score, 500);
}

TEST(Missile, CoincidingMissilesMakeOneExplosion) {
    Arena a;
    Unit& first = a.place(1, 10, 2, kEast);
    Unit& second = a.place(2, 20, 20, kNorth);
    Unit& near = a.place(3, 11, 4, kNorth);
    a.launchMissile(1);
    // The second missile stands where the first one is about to arrive; a
    // grenade on the same spot is not a missile and stays.
    second.missileInFlight = 1;
    second.missileHeading = kWest;
    second.missileX = static_cast<int16_t>(3 * a.ctx.state.cellWidth);
    second.missileY = first.missileY;
    second.grenadeInFlight = 1;
    second.grenadeX = second.missileX;
    second.grenadeY = second.missileY;
    step(a, 1);

    // Both flights end and the second missile's position is cleared while its grenade stays. Only
    // the first owner scores, 400 for the fragments on the nearby unit.
    EXPECT_EQ(first.missileInFlight, 0);
    EXPECT_EQ(second.missileInFlight, 0);
    EXPECT_EQ(second.missileX, 0);
    EXPECT_EQ(second.missileY, 0);
    EXPECT_EQ(second.grenadeInFlight, 1);
    EXPECT_EQ(near.damage, 7) << "one explosion only";
    EXPECT_EQ(first.score, 400);
    EXPECT_EQ(second.score, 0);
}

TEST(Missile, LeavingAnOpenGridCountsAsHittingABarrier) {
    struct Case {
        int row, col, heading;
        int besideRow, besideCol;
    };
    // Each case is an edge cell facing outward with a unit beside it. The flight ends on the first
    // step, and both the owner and that unit take 7 fragment damage.
    for (Case c : {Case{0, 5, kNorth, 0, 6}, Case{5, 0, kWest, 4, 0}, Case{kGridRows - 1, 5, kSouth, 33, 4},
                   Case{5, kGridCols - 1, kEast, 6, 45}}) {
        Arena a;
        Unit& owner = a.place(1, c.row, c.col, c.heading);
        Unit& beside = a.place(2, c.besideRow, c.besideCol, kNorth);
        a.launchMissile(1);
        step(a, 1);
        EXPECT_EQ(owner.missileInFlight, 0) << c.row << "," << c.col;
        EXPECT_EQ(owner.damage, 7) << c.row << "," << c.col;
        EXPECT_EQ(beside.damage, 7) << c.row << "," << c.col;
    }
}

TEST(Missile, SpriteFollowsTheHeadingAndTheOldCellIsErased) {
    struct Case {
        int heading;
        int role;
        int dRow, dCol;
    };
    for (Case c : {Case{kNorth, 17, -1, 0}, Case{kEast, 18, 0, 1}, Case{kSouth, 19, 1, 0}, Case{kWest, 20, 0, -1}}) {
        test::RecordingFrontEnd view;
        Arena a;
        a.ctx.frontEnd = &view;
        Unit& owner = a.place(1, 10, 10, c.heading);
        a.launchMissile(1);
        step(a, 1);
        // A step moves one cell, 13 pixels across or 12 down, so the sprite's first and second
        // positions are one and two cells ahead of the owner.
        int x1 = owner.x + 13 * c.dCol, y1 = owner.y + 12 * c.dRow;
        step(a, 1);
        int x2 = owner.x + 26 * c.dCol, y2 = owner.y + 24 * c.dRow;
        auto at = [](int x, int y) { return std::to_string(x) + "," + std::to_string(y) + " 13x12"; };
        std::string role = std::to_string(c.role);
        // Roles 17 to 20 follow north, east, south and west. Nothing is erased before the first
        // paint, and the first painted cell is erased before the second paint.
        EXPECT_EQ(view.calls, (std::vector<std::string>{"paint " + role + " " + at(x1, y1), "erase " + at(x1, y1),
                                                        "paint " + role + " " + at(x2, y2)}))
            << c.heading;
    }
}

TEST(MissileReady, NeedsNoMissileInFlightAndTheFullCost) {
    struct Case {
        int16_t inFlight, ammo, fuel;
        bool ready;
    };
    // Readiness needs no missile in flight, at least 10 ammo and at least 300 fuel. One short of
    // either fails, and a missile in flight fails whatever the stock.
    for (Case c : {Case{0, 10, 300, true}, Case{0, 9, 300, false}, Case{0, 10, 299, false}, Case{1, 30, 2500, false}}) {
        Arena a;
        Unit& u = a.ctx.units[1];
        u.missileInFlight = c.inFlight;
        u.ammo = c.ammo;
        u.fuel = c.fuel;
        EXPECT_EQ(missile_ready(a.ctx, 1), c.ready) << c.ammo << " " << c.fuel << " " << c.inFlight;
    }
}

}  // namespace
}  // namespace mandibax
