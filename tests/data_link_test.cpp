/*
 * Exercises dlink on an Arena with units placed on the grid, in two forms. Command insertion
 * overwrites the victim's current program line, and a resource grab moves fuel or ammo between the
 * two units. Both forms need the units back to back. On success the victim's heat is 31, a summary
 * entry and a debug record are written, and the turn ends. On failure both units are left
 * unchanged. The last tests cover incoming, which reports the direction from which a missile or
 * grenade is flying at the current unit.
 */
#include <gtest/gtest.h>

#include "mechanics/data_link.h"
#include "tests/arena_fixture.h"

namespace mandibax {
namespace {

using test::Arena;

// The inserted text is everything after "data link command", leading space included, which is why
// the victim's line becomes " move forward".
constexpr const char* kInsert = "data link command move forward";

// The linker always sits at row 10, column 10. The victim's cell and both headings decide whether
// the pair is back to back.
struct LinkCase {
    const char* name;
    int victimRow, victimCol;
    int linkerHeading, victimHeading;
    bool succeeds;
};

class CommandInsertion : public ::testing::TestWithParam<LinkCase> {};

TEST_P(CommandInsertion, NeedsTheVictimBackToBack) {
    const LinkCase& c = GetParam();
    Arena a;
    // redo is cleared first so that the -1 written by a successful insertion can be seen.
    a.ctx.redo = 0;
    a.place(1, 10, 10, c.linkerHeading);
    Unit& victim = a.place(2, c.victimRow, c.victimCol, c.victimHeading);
    victim.programLines[7] = "scan ahead";
    // lineNumber selects which program line receives the inserted command.
    victim.lineNumber = 7;
    a.turn(1, kInsert);
    dlink(a.ctx);

    // The turn ends and the line counts as recognised whether or not the insertion succeeds.
    EXPECT_EQ(a.ctx.state.turnEnded, 1);
    EXPECT_EQ(a.ctx.state.lineRecognized, 1);
    if (c.succeeds) {
        EXPECT_EQ(victim.programLines[7], " move forward");
        EXPECT_EQ(victim.heat, 31);
        EXPECT_EQ(a.ctx.redo, -1);
        EXPECT_EQ(a.log(), std::vector<std::string>{"AI #01 had a successful data link command insertion into AI #02"});
        EXPECT_EQ(a.ctx.state.debugLine, ">>> Data link command insertion successful!");
    } else {
        EXPECT_EQ(victim.programLines[7], "scan ahead");
        EXPECT_EQ(victim.heat, 0);
        EXPECT_EQ(a.ctx.redo, 0);
        EXPECT_TRUE(a.ctx.state.summary.empty());
        EXPECT_EQ(a.ctx.state.debugLine, ">>> Data link command insertion failed!");
    }
}

// Back to back means the victim stands in the cell behind the linker and faces the opposite way.
// For example, a linker at row 10 facing north needs a victim at row 11 facing south. Facing each
// other, standing side by side, facing the same way or facing sideways all fail.
INSTANTIATE_TEST_SUITE_P(
    Positions, CommandInsertion,
    ::testing::Values(LinkCase{"NorthBackToBack", 11, 10, kNorth, kSouth, true},
                      LinkCase{"SouthBackToBack", 9, 10, kSouth, kNorth, true},
                      LinkCase{"EastBackToBack", 10, 9, kEast, kWest, true},
                      LinkCase{"WestBackToBack", 10, 11, kWest, kEast, true},
                      LinkCase{"FaceToFace", 10, 11, kEast, kWest, false},
                      LinkCase{"SideBySide", 10, 11, kNorth, kNorth, false},
                      LinkCase{"BehindFacingTheSameWay", 11, 10, kNorth, kNorth, false},
                      LinkCase{"BehindFacingSideways", 11, 10, kNorth, kEast, false},
                      LinkCase{"NobodyBehind", 20, 20, kNorth, kSouth, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Either unit can insert into the other. Unit 1 facing east writes into unit 2 at column 9 facing
// west, and unit 2 then writes back into unit 1.
TEST(CommandInsertion, BackToBackWorksFromEitherSide) {
    Arena a;
    Unit& first = a.place(1, 10, 10, kEast);
    Unit& second = a.place(2, 10, 9, kWest);
    first.lineNumber = second.lineNumber = 3;
    a.turn(1, kInsert);
    dlink(a.ctx);
    a.turn(2, "data link command turn left");
    dlink(a.ctx);
    EXPECT_EQ(second.programLines[3], " move forward");
    EXPECT_EQ(first.programLines[3], " turn left");
}

// A dead unit still on the grid is a valid victim, and a label line such as "loop:" is overwritten
// like any other line.
TEST(CommandInsertion, ReplacesALabelLineAndCountsDeadUnitsStillOnTheGrid) {
    Arena a;
    a.place(1, 10, 10, kNorth);
    Unit& victim = a.place(2, 11, 10, kSouth);
    victim.dead = 1;
    victim.programLines[1] = "loop:";
    victim.lineNumber = 1;
    a.turn(1, kInsert);
    dlink(a.ctx);
    EXPECT_EQ(victim.programLines[1], " move forward");
}

// kMaxLines + 1 lies past the program's last line. The link fails with a fatal-error record, and
// there is no heat and no summary.
TEST(CommandInsertion, VictimPastTheEndOfItsProgramFailsTheLine) {
    Arena a;
    a.place(1, 10, 10, kNorth);
    Unit& victim = a.place(2, 11, 10, kSouth);
    victim.lineNumber = kMaxLines + 1;
    a.turn(1, kInsert);
    dlink(a.ctx);
    EXPECT_EQ(victim.heat, 0);
    EXPECT_TRUE(a.ctx.state.summary.empty());
    EXPECT_EQ(a.ctx.state.debugLine, std::string("AI #01 Fatal error >> ") + kInsert);
}

TEST(DataLink, ShieldUpFailsBothFormsAndStillEndsTheTurn) {
    struct Case {
        const char* line;
        const char* record;
    };
    for (Case c : {Case{kInsert, ">>> Data link command insertion failed! Shield up"},
                   Case{"data link resource fuel 10", ">>> Data link resource grab failed! Shield up"}}) {
        Arena a;
        a.place(1, 10, 10, kNorth).shield = 1;
        Unit& victim = a.place(2, 11, 10, kSouth);
        victim.lineNumber = 1;
        a.turn(1, c.line);
        dlink(a.ctx);
        EXPECT_EQ(a.ctx.state.turnEnded, 1) << c.line;
        EXPECT_EQ(a.ctx.state.debugLine, c.record);
        EXPECT_EQ(victim.fuel, 2500);
        EXPECT_EQ(victim.programLines[1], "");
        EXPECT_EQ(victim.heat, 0);
    }
}

// dlink does not handle these forms: the debug and password forms of "command", the password form
// of "resource", and unknown forms. Nothing is recognised, the turn goes on and no record is made.
TEST(DataLink, DebugAndPasswordLinesAndOtherFormsAreLeftAlone) {
    for (const char* line : {"data link command debug on", "data link command password secret",
                             "data link resource password 5", "data link foo"}) {
        Arena a;
        a.place(1, 10, 10, kNorth);
        Unit& victim = a.place(2, 11, 10, kSouth);
        victim.lineNumber = 1;
        a.turn(1, line);
        dlink(a.ctx);
        EXPECT_EQ(a.ctx.state.turnEnded, 0) << line;
        EXPECT_EQ(a.ctx.state.lineRecognized, 0) << line;
        EXPECT_EQ(victim.programLines[1], "") << line;
        EXPECT_EQ(victim.heat, 0) << line;
        EXPECT_TRUE(a.ctx.state.debugLine.empty()) << line;
    }
}

// Starting fuel and ammo of both units, the values expected after the grab, and whether it counts
// as a success.
struct GrabCase {
    const char* line;
    int16_t linkerFuel, linkerAmmo, victimFuel, victimAmmo;
    int16_t linkerFuelAfter, linkerAmmoAfter, victimFuelAfter, victimAmmoAfter;
    bool succeeds;
};

class ResourceGrab : public ::testing::TestWithParam<GrabCase> {};

// The linker at column 10 faces west and the victim at column 11 faces east, so they are back to
// back. Resources flow from victim to linker, capped at what the victim holds.
TEST_P(ResourceGrab, MovesNoMoreThanTheVictimHas) {
    const GrabCase& c = GetParam();
    Arena a;
    Unit& me = a.place(1, 10, 10, kWest);
    Unit& victim = a.place(2, 10, 11, kEast);
    me.fuel = c.linkerFuel;
    me.ammo = c.linkerAmmo;
    victim.fuel = c.victimFuel;
    victim.ammo = c.victimAmmo;
    a.turn(1, c.line);
    dlink(a.ctx);

    EXPECT_EQ(me.fuel, c.linkerFuelAfter);
    EXPECT_EQ(me.ammo, c.linkerAmmoAfter);
    EXPECT_EQ(victim.fuel, c.victimFuelAfter);
    EXPECT_EQ(victim.ammo, c.victimAmmoAfter);
    EXPECT_EQ(a.ctx.state.turnEnded, 1);
    if (c.succeeds) {
        EXPECT_EQ(victim.heat, 31);
        // substr(19) drops "data link resource ", leaving e.g. "fuel 500" for the log text.
        EXPECT_EQ(a.log(), std::vector<std::string>{"AI #01 had a successful data link " +
                                                    std::string(c.line).substr(19) +
                                                    " resource grab from AI #02"});
        EXPECT_EQ(a.ctx.state.debugLine, ">>> Data link resource grab successful!");
    } else {
        EXPECT_EQ(victim.heat, 0);
        EXPECT_TRUE(a.ctx.state.summary.empty());
        EXPECT_EQ(a.ctx.state.debugLine, "AI #01 Fatal error >> " + std::string(c.line));
    }
}

// Some worked amounts. Asking 500 fuel of a victim with 120 moves only 120: 1000 becomes 1120 and
// the victim drops to 0. A negative amount moves fuel the other way, so -50 gives 950 and 170. An
// amount of 2.5 moves 2. An unknown resource moves nothing yet still succeeds. Non-numeric,
// missing and out-of-range amounts such as 40000 fail the line.
INSTANTIATE_TEST_SUITE_P(
    Amounts, ResourceGrab,
    ::testing::Values(
        GrabCase{"data link resource fuel 500", 1000, 30, 120, 30, 1120, 30, 0, 30, true},
        GrabCase{"data link resource ammo 5", 1000, 30, 120, 30, 1000, 35, 120, 25, true},
        GrabCase{"data link resource fuel -50", 1000, 30, 120, 30, 950, 30, 170, 30, true},
        GrabCase{"data link resource fuel 2.5", 1000, 30, 120, 30, 1002, 30, 118, 30, true},
        GrabCase{"data link resource gold 5", 1000, 30, 120, 30, 1000, 30, 120, 30, true},
        GrabCase{"data link resource fuel abc", 1000, 30, 120, 30, 1000, 30, 120, 30, false},
        GrabCase{"data link resource fuel 12abc", 1000, 30, 120, 30, 1000, 30, 120, 30, false},
        GrabCase{"data link resource fuel", 1000, 30, 120, 30, 1000, 30, 120, 30, false},
        GrabCase{"data link resource fuel 40000", 1000, 30, 120, 30, 1000, 30, 120, 30, false},
        // Totals beyond the 16-bit range overflow: the line fails with nothing moved.
        GrabCase{"data link resource fuel 100", 32700, 30, 200, 30, 32700, 30, 200, 30, false},
        GrabCase{"data link resource fuel -32000", 1000, 30, 1000, 30, 1000, 30, 1000, 30, false}));

// With no unit behind it, the grab fails with its own record rather than a fatal error and still
// ends the turn. Fuel stays at the starting 2500.
TEST(ResourceGrab, FailsQuietlyWithoutAPartner) {
    Arena a;
    Unit& me = a.place(1, 10, 10, kWest);
    a.turn(1, "data link resource fuel 10");
    dlink(a.ctx);
    EXPECT_EQ(me.fuel, 2500);
    EXPECT_EQ(a.ctx.state.debugLine, ">>> Data link resource grab failed!");
    EXPECT_EQ(a.ctx.state.turnEnded, 1);
}

// slot owns the projectile, row and col give the projectile's cell, heading is its direction, and
// expected is what incoming should return.
struct InboundCase {
    const char* name;
    int slot;
    bool grenade;
    int row, col, heading;
    int expected;
};

class Inbound : public ::testing::TestWithParam<InboundCase> {};

// The results this suite expects are 1 for a projectile to the north flying south, 2 for east
// flying west, 3 for south flying north, 4 for west flying east, and 0 when none is coming.
TEST_P(Inbound, GivesTheDirectionAProjectileComesFrom) {
    const InboundCase& c = GetParam();
    Arena a;
    a.place(1, 10, 10, kNorth);
    Unit& owner = a.ctx.units[c.slot];
    // Cell coordinates are turned into pixel positions by multiplying by the cell size.
    int16_t x = static_cast<int16_t>(c.col * a.ctx.state.cellWidth);
    int16_t y = static_cast<int16_t>(c.row * a.ctx.state.cellHeight);
    if (c.grenade) {
        owner.grenadeX = x, owner.grenadeY = y, owner.grenadeHeading = static_cast<int16_t>(c.heading);
    } else {
        owner.missileX = x, owner.missileY = y, owner.missileHeading = static_cast<int16_t>(c.heading);
    }
    a.turn(1);
    EXPECT_EQ(incoming(a.ctx), c.expected);
}

// A projectile from the unit's own slot counts too. One flying away, or one in another column,
// gives 0.
INSTANTIATE_TEST_SUITE_P(
    Projectiles, Inbound,
    ::testing::Values(InboundCase{"MissileSouthFlyingNorth", 2, false, 12, 10, kNorth, 3},
                      InboundCase{"MissileNorthFlyingSouth", 2, false, 4, 10, kSouth, 1},
                      InboundCase{"MissileEastFlyingWest", 2, false, 10, 13, kWest, 2},
                      InboundCase{"MissileWestFlyingEast", 2, false, 10, 7, kEast, 4},
                      InboundCase{"GrenadeSouthFlyingNorth", 3, true, 12, 10, kNorth, 3},
                      InboundCase{"OwnMissileCounts", 1, false, 12, 10, kNorth, 3},
                      InboundCase{"MissileFlyingAway", 2, false, 12, 10, kSouth, 0},
                      InboundCase{"MissileInAnotherColumn", 2, false, 12, 11, kNorth, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Slot 2's missile comes from the south in the unit's column, and slot 3's grenade comes from the
// east in its row. The answer is 2, the east, because slot 3 is matched last.
TEST(Inbound, TheLastSlotMatchedDecidesAndRowsComeAfterColumns) {
    Arena a;
    a.place(1, 10, 10, kNorth);
    Unit& fromSouth = a.ctx.units[2];
    fromSouth.missileX = a.ctx.units[1].x;
    fromSouth.missileY = static_cast<int16_t>(12 * a.ctx.state.cellHeight);
    fromSouth.missileHeading = kNorth;
    Unit& fromEast = a.ctx.units[3];
    fromEast.grenadeX = static_cast<int16_t>(14 * a.ctx.state.cellWidth);
    fromEast.grenadeY = a.ctx.units[1].y;
    fromEast.grenadeHeading = kWest;
    a.turn(1);
    EXPECT_EQ(incoming(a.ctx), 2);

    // The row match of slot 3 replaces slot 2 even when slot 3's projectile
    // is not coming in: only slot 3's projectiles are looked at.
    fromEast.grenadeHeading = kNorth;
    EXPECT_EQ(incoming(a.ctx), 0);
}

}  // namespace
}  // namespace mandibax
