/*
 * Tests for grenade flight and blasts in mek_grenade, set up through the Arena fixture. Units are
 * placed by slot, row, column and heading, a grenade is launched, and each step runs one turn for
 * a slot followed by one grenade update. The tests check the distance flown per step, when the
 * fuse sets it off, and the damage, burn rate and score given with and without shields. They also
 * check the log lines, collisions with other weapons, the sprite painted, and grenade_ready's
 * conditions.
 */
#include <gtest/gtest.h>

#include "mechanics/grenades.h"
#include "mechanics/missiles.h"
#include "tests/arena_fixture.h"

namespace mandibax {
namespace {

using test::Arena;

// One step is the owner's turn followed by one grenade update.
void step(Arena& a, int slot) {
    a.turn(slot);
    mek_grenade(a.ctx);
}

// A grenade on a free path: the step on which it goes off.
struct FuseCase {
    int16_t fuse;
    int explodesOnStep;
};

class GrenadeFuse : public ::testing::TestWithParam<FuseCase> {};

TEST_P(GrenadeFuse, FreePathExplodesOneStepPastTheFuse) {
    const FuseCase& c = GetParam();
    Arena a;
    Unit& owner = a.place(1, 20, 2, kEast);
    owner.grenadeFuse = c.fuse;
    a.launchGrenade(1);
    // The launch can change the fuse (0 becomes 2), so the value to compare with is read after it.
    int16_t fuseAtLaunch = owner.grenadeFuse;
    int exploded = 0;
    // While the grenade flies it moves one column per step from column 2. On the step it explodes,
    // its position beforehand shows k-1 columns flown, and its coordinates are then reset to 0.
    // For example, fuse 5 goes off on step 6, from column 7.
    for (int k = 1; k <= 20 && exploded == 0; ++k) {
        int16_t xBefore = owner.grenadeX;
        step(a, 1);
        if (owner.grenadeInFlight == 0) {
            exploded = k;
            EXPECT_EQ(a.col(xBefore), 2 + k - 1) << "one cell per step until then";
        } else {
            ASSERT_EQ(a.col(owner.grenadeX), 2 + k);
        }
    }
    EXPECT_EQ(exploded, c.explodesOnStep);
    EXPECT_EQ(owner.grenadeX, 0);
    EXPECT_EQ(owner.grenadeY, 0);
    EXPECT_EQ(owner.grenadeFuse, fuseAtLaunch) << "the fuse is kept for the next launch";
}

// Two steps per click: fuse 5 goes off on the second step of the third click,
// fuse 0 is raised to 2 by the launch and goes off on the first step of the
// second click.
INSTANTIATE_TEST_SUITE_P(Fuses, GrenadeFuse,
                         ::testing::Values(FuseCase{5, 6}, FuseCase{0, 3}, FuseCase{2, 3}, FuseCase{9, 10}));

TEST(Grenade, GoesOffWhereTheFuseRunsOut) {
    Arena a;
    Unit& owner = a.place(1, 20, 2, kEast);
    owner.grenadeFuse = 5;
    // The unshielded fragment value is 5, and the log names it as fragments.
    Unit& sentinel = a.place(2, 21, 9, kNorth);  // next to cell 8 only
    Unit& notReached = a.place(3, 21, 10, kNorth);
    a.launchGrenade(1);
    for (int k = 0; k < 6; ++k) step(a, 1);
    EXPECT_EQ(owner.grenadeInFlight, 0);
    EXPECT_EQ(sentinel.damage, 5);
    EXPECT_EQ(notReached.damage, 0);
    EXPECT_EQ(a.log(), std::vector<std::string>{"AI #02 is scorched by AI #01's grenade fragments doing 5 damage!"});
}

TEST(Grenade, EnemyTwoCellsAheadIsHitOnTheFirstStep) {
    Arena a;
    // Facing south from row 10, the enemy on row 12 is struck on the first step: a direct hit of 7
    // damage and a burn rate of 19.
    Unit& owner = a.place(1, 10, 5, kSouth);
    owner.grenadeFuse = 9;
    Unit& enemy = a.place(2, 12, 5, kNorth);
    a.launchGrenade(1);
    step(a, 1);
    EXPECT_EQ(owner.grenadeInFlight, 0);
    EXPECT_EQ(enemy.damage, 7);
    EXPECT_EQ(enemy.burnRate, 19);
    EXPECT_EQ(owner.score, 1000);
    EXPECT_EQ(owner.damage, 0) << "two cells from the blast";
    EXPECT_EQ(a.log(), std::vector<std::string>{"AI #02 is humbled by AI #01's grenade direct hit doing 7 damage!"});
}

// The enemy sits at column 4, beside an owner facing west at column 5. The owner takes fragments
// of 5 damage with a burn rate of 5, and its score stays at the same 1000 as when it is unhurt.
TEST(Grenade, ExplodingNextToItsOwnerHurtsTheOwnerWithoutPoints) {
    Arena a;
    Unit& owner = a.place(1, 10, 5, kWest);
    Unit& enemy = a.place(2, 10, 4, kEast);
    a.launchGrenade(1);
    step(a, 1);
    EXPECT_EQ(enemy.damage, 7);
    EXPECT_EQ(owner.damage, 5);
    EXPECT_EQ(owner.burnRate, 5);
    EXPECT_EQ(owner.score, 1000);
}

// Shielded values: a direct hit gives 4 damage and burn rate 13, fragments give 2 and 3. The
// fragment line is logged before the direct-hit line.
TEST(Grenade, ShieldedUnitsUseTheShieldedRows) {
    Arena a;
    Unit& owner = a.place(1, 10, 5, kNorth);
    owner.shield = 1;
    Unit& enemy = a.place(2, 9, 5, kSouth);
    enemy.shield = 1;
    a.launchGrenade(1);
    step(a, 1);
    EXPECT_EQ(enemy.damage, 4);
    EXPECT_EQ(enemy.burnRate, 13);
    EXPECT_EQ(owner.damage, 2);
    EXPECT_EQ(owner.burnRate, 3);
    EXPECT_EQ(owner.score, 600);
    EXPECT_EQ(a.log(), (std::vector<std::string>{
                           "AI #01 protected by shield is pounded by AI #01's grenade fragments doing 2 damage!",
                           "AI #02 protected by shield is rattled by AI #01's grenade direct hit doing 4 damage!"}));
}

TEST(Grenade, CollidesWithGrenadesButNotWithMissiles) {
    Arena a;
    Unit& first = a.place(1, 10, 2, kEast);
    first.grenadeFuse = 9;
    Unit& other = a.place(2, 20, 20, kNorth);
    Unit& near = a.place(3, 11, 3, kNorth);
    a.launchGrenade(1);
    // A missile in the cell the grenade enters next does not stop it. Unit 2's grenade at column 4
    // then does: both grenades end and are cleared, the unit beside them is hurt once, and unit 2
    // scores nothing.
    int16_t nextX = static_cast<int16_t>(3 * a.ctx.state.cellWidth);
    other.missileInFlight = 1;
    other.missileX = nextX;
    other.missileY = first.grenadeY;
    step(a, 1);
    EXPECT_EQ(first.grenadeInFlight, 1) << "a missile on the spot is no obstacle";
    EXPECT_EQ(other.missileInFlight, 1);

    other.grenadeInFlight = 1;
    other.grenadeX = static_cast<int16_t>(4 * a.ctx.state.cellWidth);
    other.grenadeY = first.grenadeY;
    step(a, 1);
    EXPECT_EQ(first.grenadeInFlight, 0);
    EXPECT_EQ(other.grenadeInFlight, 0);
    EXPECT_EQ(other.grenadeX, 0);
    EXPECT_EQ(near.damage, 5) << "one explosion only";
    EXPECT_EQ(other.score, 0);
}

TEST(Grenade, OneSpriteForEveryHeading) {
    // Each heading yields exactly one front-end call, painting the same sprite at the grenade's
    // position with size 13x12.
    for (int heading : {kNorth, kEast, kSouth, kWest}) {
        test::RecordingFrontEnd view;
        Arena a;
        a.ctx.frontEnd = &view;
        Unit& owner = a.place(1, 10, 10, heading);
        owner.grenadeFuse = 5;
        a.launchGrenade(1);
        step(a, 1);
        ASSERT_EQ(view.calls.size(), 1u);
        EXPECT_EQ(view.calls[0], "paint 86 " + std::to_string(owner.grenadeX) + "," +
                                     std::to_string(owner.grenadeY) + " 13x12");
    }
}

TEST(GrenadeReady, NeedsNoGrenadeInFlightAndTheFullCost) {
    struct Case {
        int16_t inFlight, ammo, fuel;
        bool ready;
    };
    // Readiness needs no grenade in flight, at least 5 ammo and at least 200 fuel. Falling one
    // short of either fails, and a grenade in flight fails even with plenty of both.
    for (Case c : {Case{0, 5, 200, true}, Case{0, 4, 200, false}, Case{0, 5, 199, false}, Case{1, 30, 2500, false}}) {
        Arena a;
        Unit& u = a.ctx.units[1];
        u.grenadeInFlight = c.inFlight;
        u.ammo = c.ammo;
        u.fuel = c.fuel;
        EXPECT_EQ(grenade_ready(a.ctx, 1), c.ready) << c.ammo << " " << c.fuel << " " << c.inFlight;
    }
}

}  // namespace
}  // namespace mandibax
