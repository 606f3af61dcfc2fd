/*
 * Drives the weapon command handler through a test arena: each test places units on the grid,
 * queues one command line for unit 1, calls weapon once, and then checks the units' damage, burn
 * rate, score, ammo and cloak, the grid cells, the battle log and, where a recording front end is
 * attached, its paint, erase and sound calls. The arena's place takes an id, a row, a column and a
 * facing; rows grow southward and columns eastward. The expectations assume a freshly placed unit
 * holds 30 shells and has a burn rate of 1. The last test also calls m_forward to check that flag
 * pickups are held at the field limits like weapon grants.
 */
#include <gtest/gtest.h>

#include "mechanics/movement.h"
#include "mechanics/weapon.h"
#include "tests/arena_fixture.h"

namespace mandibax {
namespace {

using test::Arena;

// One row of the shot table: range is the column gap between shooter and target, damage, burn and
// points are the expected results, and text is the tail of the log line after the two unit names.
struct ShellCase {
    int range;
    int16_t targetShield;
    int damage;
    int burn;
    int points;
    const char* text;
};

// Parameterised fixture; the test below runs once for each ShellCase row.
class ShellHit : public ::testing::TestWithParam<ShellCase> {};

// Across the rows, expected damage is 6 minus the range with the target's shield down and 3 minus
// the range, not below zero, with it up; points are 20 per point of damage and burn equals damage,
// so range 2 unshielded gives 4 damage, burn rate 5 and 80 points.
TEST_P(ShellHit, DamageBurnPointsAndLogFollowRangeAndShield) {
    const ShellCase& c = GetParam();
    Arena a;
    Unit& shooter = a.place(1, 10, 5, kEast);
    Unit& target = a.place(2, 10, 5 + c.range, kWest);
    target.shield = c.targetShield;
    a.turn(1, "fire weapon");
    weapon(a.ctx);

    EXPECT_EQ(target.damage, c.damage);
    EXPECT_EQ(target.burnRate, 1 + c.burn);
    EXPECT_EQ(shooter.score, c.points);
    // One shell is spent per shot and the shooter never hurts itself.
    EXPECT_EQ(shooter.ammo, 29);
    EXPECT_EQ(shooter.damage, 0);
    EXPECT_EQ(a.log(), std::vector<std::string>{std::string("AI #01 hits AI #02") + c.text});
}

INSTANTIATE_TEST_SUITE_P(
    DefaultSettings, ShellHit,
    ::testing::Values(
        ShellCase{1, 0, 5, 5, 100, " at a range of 1 space for  5 points of damage!"},
        ShellCase{1, 1, 2, 2, 40, " with shields up at a range of 1 space for  2 points of damage!"},
        ShellCase{2, 0, 4, 4, 80, " at a range of 2 spaces for  4 points of damage!"},
        ShellCase{2, 1, 1, 1, 20, " with shields up at a range of 2 spaces for  1 points of damage!"},
        ShellCase{3, 0, 3, 3, 60, " at a range of 3 spaces for  3 points of damage!"},
        ShellCase{3, 1, 0, 0, 0, " with shields up at a range of 3 spaces for  0 points of damage!"},
        ShellCase{4, 0, 2, 2, 40, " at a range of 4 spaces range for  2 points of damage!"},
        ShellCase{4, 1, 0, 0, 0, " with shields up at a range of 4 spaces for  0 points of damage!"},
        ShellCase{5, 0, 1, 1, 20, " at a range of 5 spaces for  1 points of damage!"},
        ShellCase{5, 1, 0, 0, 0, " with shields up at a range of 5 spaces for  0 points of damage!"}));

// A raised shield on the shooter stops the shot, yet the shell is still spent, nothing is logged
// and the turn is still marked ended.
TEST(FireWeapon, ShieldUpSpendsTheShellAndNothingElse) {
    Arena a;
    Unit& shooter = a.place(1, 10, 5, kEast);
    shooter.shield = 1;
    Unit& target = a.place(2, 10, 6, kWest);
    a.turn(1, "fire weapon");
    weapon(a.ctx);
    EXPECT_EQ(shooter.ammo, 29);
    EXPECT_EQ(target.damage, 0);
    EXPECT_EQ(shooter.score, 0);
    EXPECT_TRUE(a.ctx.state.summary.empty());
    EXPECT_EQ(a.ctx.state.turnEnded, 1);
}

// With no shells left, the command still drops the shooter's cloak from -1 to 0 but harms nobody.
TEST(FireWeapon, WithoutAmmoOnlyTheCloakDrops) {
    Arena a;
    Unit& shooter = a.place(1, 10, 5, kEast);
    shooter.ammo = 0;
    shooter.cloaked = -1;
    Unit& target = a.place(2, 10, 6, kWest);
    a.turn(1, "fire weapon");
    weapon(a.ctx);
    EXPECT_EQ(shooter.cloaked, 0);
    EXPECT_EQ(shooter.ammo, 0);
    EXPECT_EQ(target.damage, 0);
}

// Units sharing an iffCode, both cloaked, still trade a full shell: the friend two rows south
// takes 4 damage and the shooter gains 80 points, as with an enemy at range 2.
TEST(FireWeapon, CloakedFriendInTheLineOfFireIsHitLikeAnEnemy) {
    Arena a;
    Unit& shooter = a.place(1, 10, 5, kSouth);
    shooter.cloaked = -1;
    Unit& friendUnit = a.place(3, 12, 5, kNorth);
    friendUnit.iffCode = shooter.iffCode = "red";
    friendUnit.cloaked = -1;
    a.turn(1, "fire weapon");
    weapon(a.ctx);
    EXPECT_EQ(shooter.cloaked, 0);
    EXPECT_EQ(friendUnit.damage, 4);
    EXPECT_EQ(shooter.score, 80);
}

// The blocker sits at row 8, between the shooter at row 10 facing north and the enemy at row 7, so
// the shell meets it on its first cell and is spent there.
TEST(FireWeapon, BarrierFlagOrMineStopsTheShellBeforeTheEnemy) {
    for (int16_t blocker : {kCellMine, kCellFlag, kCellBarrier}) {
        Arena a;
        Unit& shooter = a.place(1, 10, 5, kNorth);
        a.set(8, 5, blocker);
        Unit& enemy = a.place(2, 7, 5, kSouth);
        a.turn(1, "fire weapon");
        weapon(a.ctx);
        EXPECT_EQ(enemy.damage, 0) << blocker;
        EXPECT_EQ(shooter.score, 0) << blocker;
        EXPECT_EQ(shooter.ammo, 29) << blocker;
        EXPECT_EQ(a.code(8, 5), blocker) << "the blocker stays";
    }
}

// The shooter at column 20 facing west and the target at column 14 are six columns apart, one past
// the five-space reach of the shot table.
TEST(FireWeapon, ReachesFiveCellsAndNoFurther) {
    Arena a;
    a.place(1, 10, 20, kWest);
    Unit& outOfRange = a.place(2, 10, 14, kEast);
    a.turn(1, "fire weapon");
    weapon(a.ctx);
    EXPECT_EQ(outOfRange.damage, 0);
    EXPECT_TRUE(a.ctx.state.summary.empty());
}

// The recorded coordinates put a cell at 13 × column and 12 × row pixels, so column 6, row 10
// gives 78,120. With the target two columns away, the shell is painted and erased on the empty
// cell between them, and the hit is then painted on the target's cell at 91,120.
TEST(FireWeapon, ShellIsShownOnTheFirstCellOnlyWhenItIsEmpty) {
    test::RecordingFrontEnd view;
    Arena a;
    a.ctx.frontEnd = &view;
    a.place(1, 10, 5, kEast);
    a.place(2, 10, 7, kWest);
    a.turn(1, "fire weapon");
    weapon(a.ctx);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"paint 12 78,120 13x12", "erase 78,120 13x12",
                                                    "paint 15 91,120 13x12", "sound 4", "sound 2"}));

    // Moving unit 2 next to the shooter and clearing its old cell leaves no empty cell in front,
    // so only the hit paint and the two sounds are expected; the turn queued earlier is reused.
    view.calls.clear();
    a.place(2, 10, 6, kWest);
    a.set(10, 7, kCellEmpty);
    weapon(a.ctx);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"paint 15 78,120 13x12", "sound 4", "sound 2"}));
}

// Row 0 facing north puts the first cell off the grid; the shell is still spent and nothing is
// logged.
TEST(FireWeapon, AtTheEdgeOfAnOpenGridTheShellStops) {
    Arena a;
    Unit& shooter = a.place(1, 0, 5, kNorth);
    a.turn(1, "fire weapon");
    weapon(a.ctx);
    EXPECT_EQ(shooter.ammo, 29);
    EXPECT_TRUE(a.ctx.state.summary.empty());
}

// Unit 1 at 10,10 discharges: the units at 11,9 and 9,10 touch it, while unit 4 at 10,12 does not.
// The log lists unit 3 before unit 2, which pins down the visiting order. Each unit hit is worth
// 100 points, giving 200. The discharge costs its maker 1 damage without raising its burn rate,
// and of the three cells set, the mine and the flag are cleared while the barrier is kept.
TEST(Discharge, HitsEveryAdjacentUnitInCompassOrderAndClearsMines) {
    Arena a;
    Unit& me = a.place(1, 10, 10, kNorth);
    me.cloaked = -1;
    Unit& southWest = a.place(2, 11, 9, kNorth);
    Unit& north = a.place(3, 9, 10, kNorth);
    a.place(4, 10, 12, kNorth);  // two cells away: untouched
    a.set(10, 11, kCellMine);
    a.set(9, 9, kCellFlag);
    a.set(11, 11, kCellBarrier);
    a.turn(1, "discharge energy");
    weapon(a.ctx);

    EXPECT_EQ(me.cloaked, 0);
    EXPECT_EQ(me.damage, 1);
    EXPECT_EQ(me.burnRate, 1);
    EXPECT_EQ(me.score, 200);
    for (Unit* hit : {&southWest, &north}) {
        EXPECT_EQ(hit->damage, 2);
        EXPECT_EQ(hit->burnRate, 4);
    }
    EXPECT_EQ(a.ctx.units[4].damage, 0);
    EXPECT_EQ(a.code(10, 11), kCellEmpty);
    EXPECT_EQ(a.code(9, 9), kCellEmpty);
    EXPECT_EQ(a.code(11, 11), kCellBarrier);
    EXPECT_EQ(a.log(), (std::vector<std::string>{
                           "AI #01 discharged energy doing  1 point of damage to itself!",
                           "AI #01 zaps AI #03 with energy discharge inflicting  2 points of damage!",
                           "AI #01 zaps AI #02 with energy discharge inflicting  2 points of damage!"}));
}

// The flash covers the 3 × 3 block around the unit, from cell 9,9 at 117,108 over 39 × 36 pixels;
// that area is saved, painted, sounded and restored before the cleared mine at 10,11 is erased at
// 143,120.
TEST(Discharge, FlashesOverTheBlockAndErasesClearedCells) {
    test::RecordingFrontEnd view;
    Arena a;
    a.ctx.frontEnd = &view;
    a.place(1, 10, 10, kNorth);
    a.set(10, 11, kCellMine);
    a.turn(1, "discharge energy");
    weapon(a.ctx);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"save 117,108 39x36", "paint 90 117,108 39x36",
                                                    "sound 3", "restore 117,108 39x36",
                                                    "erase 143,120 13x12"}));
}

// From the corner 0,0 the only neighbour is the unit at 1,1, which takes the usual 2 damage and
// raises the score by 100.
TEST(Discharge, InTheCornerOfAnOpenGridOutsideCellsCountAsBarriers) {
    Arena a;
    Unit& me = a.place(1, 0, 0, kNorth);
    Unit& diagonal = a.place(2, 1, 1, kNorth);
    a.turn(1, "discharge energy");
    weapon(a.ctx);
    EXPECT_EQ(diagonal.damage, 2);
    EXPECT_EQ(me.score, 100);
}

// Starting at 3 damage, the unit is driven to 10, and the blast is the difference, 7, as the first
// log line shows. The unit also ends dead and out of fuel, with that noted.
TEST(SelfDestruct, BlastsNeighboursWithTheStrengthLeft) {
    Arena a;
    Unit& me = a.place(1, 10, 10, kNorth);
    me.damage = 3;
    Unit& east = a.place(2, 10, 11, kNorth);
    Unit& south = a.place(3, 11, 10, kNorth);
    south.shield = 1;  // shields do not soften the blast
    a.set(9, 9, kCellMine);
    a.turn(1, "self destruct");
    weapon(a.ctx);

    EXPECT_EQ(me.damage, 10);
    EXPECT_EQ(me.dead, 1);
    EXPECT_EQ(me.fuel, 0);
    EXPECT_EQ(me.outOfFuelNoted, 1);
    EXPECT_EQ(a.code(10, 10), kCellEmpty) << "no memorial flag";
    EXPECT_EQ(a.code(9, 9), kCellEmpty) << "the blast sweeps adjacent mines away";
    EXPECT_EQ(me.score, 600);
    for (Unit* hit : {&east, &south}) {
        EXPECT_EQ(hit->damage, 7);
        EXPECT_EQ(hit->burnRate, 11);
    }
    EXPECT_EQ(a.log(), (std::vector<std::string>{
                           "AI #01 self destructs sending out a 7 point blast wave!",
                           "AI #02 is nailed by blast wave when AI #01 takes it's own life!",
                           "AI #03 is nailed by blast wave when AI #01 takes it's own life!"}));
}

// Only exact command lines act: a trailing word or a plural is not taken, and for those lines the
// turn, recognition and redraw flags all stay 0.
TEST(Weapon, OnlyTheThreeExactCommandsAct) {
    struct Case {
        const char* line;
        bool acts;
    };
    for (Case c : {Case{"fire weapon", true}, Case{"discharge energy", true}, Case{"self destruct", true},
                   Case{"fire weapon now", false}, Case{"self destructs", false}, Case{"move forward", false}}) {
        Arena a;
        Unit& me = a.place(1, 10, 10, kNorth);
        a.turn(1, c.line);
        weapon(a.ctx);
        int16_t flag = c.acts ? 1 : 0;
        EXPECT_EQ(a.ctx.state.turnEnded, flag) << c.line;
        EXPECT_EQ(a.ctx.state.lineRecognized, flag) << c.line;
        EXPECT_EQ(a.ctx.state.redrawRequest, flag) << c.line;
        // With no target in reach, each acting command still changes one of these: fire spends a
        // shell, discharge and self destruct add damage to the unit itself.
        EXPECT_EQ(me.ammo != 30 || me.damage != 0, c.acts) << c.line;
    }
}

// Overriding damageSet[4] changes the range-1 shot, as the 2.5 in the log shows; the target
// already holds 5 damage.
TEST(Weapon, FractionalPlainDamageIsAddedThenRounded) {
    Arena a;
    a.ctx.settings.damageSet[4] = 2.5f;
    a.place(1, 10, 5, kEast);
    Unit& target = a.place(2, 10, 6, kWest);
    target.damage = 5;
    a.turn(1, "fire weapon");
    weapon(a.ctx);
    EXPECT_EQ(target.damage, 8);  // 7.5 goes to the even 8
    EXPECT_EQ(a.log(), std::vector<std::string>{
                           "AI #01 hits AI #02 at a range of 1 space for  2.5 points of damage!"});
}

// Records near the ends of their ranges (16-bit fields, the 32-bit score)
// are held there, not wrapped round.
TEST(RecordLimits, GrantsBurnsAndPointsAreHeldAtTheEnds) {
    // Each case names the field to watch through a pointer to a Unit member; onTarget moves the
    // watch to the unit that is hit, and it is set only in shooting cases, where that unit is
    // placed.
    const struct {
        const char* what;
        int16_t Unit::*field;   // on the acting unit, or null for the score
        bool onTarget;
    } cases[] = {
        {"fire weapon", nullptr, false},
        {"discharge energy", nullptr, false},
        {"fire weapon", &Unit::burnRate, true},
        {"discharge energy", &Unit::burnRate, true},
        {"move onto a flag: ammo", &Unit::ammo, false},
        {"move onto a flag: fuel", &Unit::fuel, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Arena a;
        Unit& me = a.place(1, 10, 10, kEast);
        // rfind from position 0 can only match at the start, so this tests for the move prefix.
        bool move = std::string(c.what).rfind("move", 0) == 0;
        Unit* target = nullptr;
        if (move) {
            // A flag directly east of the unit, which faces east, is what moving forward picks up.
            a.set(10, 11, kCellFlag);
            me.damage = 1;
        } else {
            target = &a.place(2, 10, 11, kWest);
        }
        Unit& watched = c.onTarget ? *target : me;
        // The field starts one below its maximum and the score ten below, yet the expected value
        // is the maximum itself, so any larger grant has to be clamped.
        if (c.field) watched.*c.field = INT16_MAX - 1;
        else me.score = INT32_MAX - 10;
        a.turn(1, move ? "move forward" : c.what);
        if (move) m_forward(a.ctx);
        else weapon(a.ctx);
        if (c.field) EXPECT_EQ(watched.*c.field, INT16_MAX);
        else EXPECT_EQ(me.score, INT32_MAX);
    }
}

}  // namespace
}  // namespace mandibax
