/*
 * Drives the line dispatcher do_action one prepared line at a time through DispatchBattle, then
 * checks unit fields, battle state, the summary log text and the front end's recorded calls.
 * Table-driven tests build a fresh DispatchBattle for every row, so no unit or random state
 * carries between cases, and SCOPED_TRACE names the failing row. The front end's yield count shows
 * how many dispatch passes a line took, since each pass yields once. Expected numbers follow from
 * the fixture's settings: costs, damage fractions, burn increments, the 4242 seed and the unit
 * positions.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "base/text_format.h"
#include "tests/dispatch_fixture.h"

namespace mandibax {
namespace {

using test::DispatchBattle;

// Each search resumes one character past the previous match, so overlapping matches count: "aa"
// occurs twice in "aaa".
size_t count_of(const std::string& text, const std::string& piece) {
    size_t n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

// True when the exact entry appears anywhere in the recorded calls, regardless of position.
bool called(const test::DispatchFrontEnd& fe, const std::string& call) {
    return std::find(fe.calls.begin(), fe.calls.end(), call) != fe.calls.end();
}

// What one line does to a unit: every pass of the dispatch yields once, so the
// yields count the re-dispatched command parts.
struct DispatchCase {
    const char* line;
    // Starting values copied onto unit 1 before the line runs; the want fields are compared
    // afterwards.
    int16_t fuel, shield, heading, layingMines;
    int16_t wantFuel, wantShield, wantHeading, wantLayingMines, wantTurnEnded;
    long wantPasses;
    const char* wantLine;  // BattleState.currentLine afterwards
};

// Headings wrap within 1..4: turning right from 4 gives 1, and turning left from 1 gives 4.
// Heading 1 satisfies "facing north" but not "facing east". A successful turn costs one fuel at
// burn rate 1, so 100 becomes 99. With two met conditions the line takes three passes, and
// currentLine is left holding only the command part.
const DispatchCase kDispatchCases[] = {
    {"turn right", 100, 0, 4, 0, 99, 0, 1, 0, 1, 1, "turn right"},
    {"turn left", 100, 0, 1, 0, 99, 0, 4, 0, 1, 1, "turn left"},
    // Without fuel a turn still uses the turn, a move does not.
    {"turn left", 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, "turn left"},
    {"move forward", 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, "move forward"},
    {"move backward", 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, "move backward"},
    {"raise shield", 100, 0, 1, 0, 100, 1, 1, 0, 1, 1, "raise shield"},
    {"lay mines on", 100, 0, 1, 0, 100, 0, 1, 1, 0, 1, "lay mines on"},
    // A met condition dispatches its command part in a pass of its own.
    {"if shield is down then raise shield", 100, 0, 1, 0, 100, 1, 1, 0, 1, 2, "raise shield"},
    {"if shield is up then raise shield", 100, 0, 1, 0, 100, 0, 1, 0, 0, 1,
     "if shield is up then raise shield"},
    // Conditions chain: each met one peels off one phrase.
    {"if facing north then if shield is down then raise shield", 100, 0, 1, 0, 100, 1, 1, 0, 1, 3,
     "raise shield"},
    {"if facing north then if shield is down then raise shield", 100, 1, 1, 0, 100, 1, 1, 0, 0, 2,
     "if shield is down then raise shield"},
    {"if facing east then if shield is down then raise shield", 100, 0, 1, 0, 100, 0, 1, 0, 0, 1,
     "if facing east then if shield is down then raise shield"},
    // The last condition of the order, then the first ones, in one line.
    {"if no ammo then if missile not ready then lay mines on", 100, 0, 1, 0, 100, 0, 1, 0, 0, 1,
     "if no ammo then if missile not ready then lay mines on"},
    {"if not bump barrier then if value 2 >= 2 then turn right", 100, 0, 1, 0, 99, 0, 2, 0, 1, 3,
     "turn right"},
    // The command of a block's opening line is empty and does nothing.
    {"if shield is down then", 100, 0, 1, 0, 100, 0, 1, 0, 0, 2, ""},
    // Exact commands must be the whole line.
    {"raise shield now", 100, 0, 1, 0, 100, 0, 1, 0, 0, 1, "raise shield now"},
};

// Every row expects lineNumber to go from 1 to 2, whether or not the command ran or a condition
// failed.
TEST(Dispatch, RunsTheCommandsOfALineInTheirOrder) {
    for (const DispatchCase& c : kDispatchCases) {
        DispatchBattle b;
        Unit& u = b.unit();
        u.fuel = c.fuel;
        u.shield = c.shield;
        u.heading = c.heading;
        u.layingMines = c.layingMines;
        b.run(c.line);
        SCOPED_TRACE(std::string(c.line) + " / fuel " + std::to_string(c.fuel));
        EXPECT_EQ(u.fuel, c.wantFuel);
        EXPECT_EQ(u.shield, c.wantShield);
        EXPECT_EQ(u.heading, c.wantHeading);
        EXPECT_EQ(u.layingMines, c.wantLayingMines);
        EXPECT_EQ(b.ctx.state.turnEnded, c.wantTurnEnded);
        EXPECT_EQ(b.fe.yields, c.wantPasses);
        EXPECT_EQ(b.ctx.state.currentLine, c.wantLine);
        EXPECT_EQ(u.lineNumber, 2);
    }
}

// With redrawRequest preset to 1, an unchanged flag and an empty call list show that the
// end-of-command redraw never ran for a fuelless move or turn.
TEST(Dispatch, AMoveWithoutFuelEndsTheDispatchBeforeTheRedraw) {
    for (const char* line : {"move forward", "move backward", "turn right", "turn left"}) {
        DispatchBattle b;
        b.unit().fuel = 0;
        b.ctx.state.redrawRequest = 1;
        b.run(line);
        EXPECT_TRUE(b.fe.calls.empty()) << line;
        EXPECT_EQ(b.ctx.state.redrawRequest, 1) << line;
    }
}

// Fuel 1 minus burn rate 5 leaves -4, so fuel may go negative. Roaming count 40 resets to 0. The
// mine cost of 2 on 1 ammo stops at 0.
TEST(Dispatch, AMoveChargesBurnRateResetsRoamingAndPaysForMines) {
    DispatchBattle b;
    Unit& u = b.unit();
    u.fuel = 1;
    u.burnRate = 5;
    u.layingMines = 1;
    u.ammo = 1;
    b.ctx.state.count = 40;
    b.run("move forward");
    EXPECT_EQ(u.fuel, -4);
    EXPECT_EQ(b.ctx.state.count, 0);
    EXPECT_EQ(u.ammo, 0);  // the mine cost never takes ammo below 0
    EXPECT_EQ(b.ctx.state.turnEnded, 1);
}

// The blocked move still burns one fuel (2500 to 2499) but leaves ammo at 30, so the mine cost is
// only paid when the unit actually moves.
TEST(Dispatch, ABlockedMovePaysNoMineCost) {
    DispatchBattle b;
    Unit& u = b.unit();
    u.layingMines = 1;
    u.bumped = 1;
    b.ctx.state.grid[9][11] = kCellBarrier;  // the cell ahead
    b.run("move forward");
    EXPECT_EQ(u.ammo, 30);
    EXPECT_EQ(u.fuel, 2499);
}

// Expected sequence for one turn: erase, the diagonal frame shown and wiped, then the redraw of
// the unit and its flags. Each command also flips walkFrame, here from 1 to 0.
TEST(Dispatch, TheEndOfCommandRedrawDrawsTheUnitAndItsFlagsAndFlipsTheWalkFrame) {
    DispatchBattle b;
    Unit& u = b.unit();
    u.walkFrame = 1;
    u.queen = -1;
    b.run("turn right");
    // Erase, the turning diagonal shown and wiped, then the end-of-command redraw.
    const std::vector<std::string> want = {"draw 143,120",     "paint 94 143,120", "draw 143,120",
                                           "draw 143,120",     "paint 29 143,120", "paint 98 143,120",
                                           "paint 99 143,120"};
    EXPECT_EQ(b.fe.calls, want);
    EXPECT_EQ(u.walkFrame, 0);
    EXPECT_EQ(b.ctx.state.redrawRequest, 0);

    b.fe.calls.clear();
    u.shield = 1;
    b.ctx.settings.showNames = true;
    b.run("turn left");
    EXPECT_TRUE(called(b.fe, "paint 51 143,120"));  // shielded, frame B, north
    // The name label sits at (156, 108), 13 right of and 12 above the unit. The 2498 in it is the
    // fuel left after two turns at burn rate 1.
    EXPECT_EQ(b.fe.calls.back(), "name 1 #01 Alpha (30,0,2498,0) 156,108");
}

struct LaunchCase {
    const char* line;
    int16_t shield;
    int16_t wantDamage, wantBurn, wantAmmo, wantFuel, wantInFlight;
    const char* wantLog;
};

// Shield-up rows pay the full cost and also take self-damage: 9 and burn rate 10 for a missile, 7
// and burn rate 19 for a grenade, with no projectile in flight. Shield-down rows pay the same cost
// but launch cleanly with no log line.
const LaunchCase kLaunchCases[] = {
    {"launch missile", 1, 9, 10, 20, 2200, 0,
     "Click:  7      #01 Alpha      foolishly fires misile with shields up doing 9 damage to itself!\r\n"},
    {"launch grenade", 1, 7, 19, 25, 2300, 0,
     "Click:  7      #01 Alpha      foolishly fires grenade with shields up doing 7 damage to itself!\r\n"},
    {"launch missile", 0, 0, 1, 20, 2200, 1, ""},
    {"launch grenade", 0, 0, 1, 25, 2300, 1, ""},
};

// The projectile's position and heading are set to the unit's own in both outcomes. Launching also
// drops the cloak (-1 to 0), ends the turn and plays sound 4.
TEST(Launch, PaysTheCostAndWithTheShieldUpLosesTheProjectileAndHurtsTheUnit) {
    for (const LaunchCase& c : kLaunchCases) {
        DispatchBattle b;
        Unit& u = b.unit();
        u.shield = c.shield;
        u.cloaked = -1;
        u.heading = kWest;
        b.run(c.line);
        SCOPED_TRACE(std::string(c.line) + " shield " + std::to_string(c.shield));
        const bool grenade = std::string(c.line) == "launch grenade";
        EXPECT_EQ(u.damage, c.wantDamage);
        EXPECT_EQ(u.burnRate, c.wantBurn);
        EXPECT_EQ(u.ammo, c.wantAmmo);
        EXPECT_EQ(u.fuel, c.wantFuel);
        EXPECT_EQ(grenade ? u.grenadeInFlight : u.missileInFlight, c.wantInFlight);
        EXPECT_EQ(grenade ? u.grenadeX : u.missileX, u.x);
        EXPECT_EQ(grenade ? u.grenadeY : u.missileY, u.y);
        EXPECT_EQ(grenade ? u.grenadeHeading : u.missileHeading, kWest);
        EXPECT_EQ(b.ctx.state.summary, c.wantLog);
        EXPECT_EQ(u.cloaked, 0);
        EXPECT_EQ(b.ctx.state.turnEnded, 1);
        EXPECT_TRUE(called(b.fe, "sound 4"));
    }
}

TEST(Launch, SelfDamageRoundsHalfToEven) {
    DispatchBattle b;
    b.ctx.settings.maxDamage = 5;  // 70 % of 5 is 3.5
    b.unit().shield = 1;
    b.run("launch grenade");
    EXPECT_EQ(b.unit().damage, 4);
}

// Each row misses exactly one requirement: ammo below the cost (9 < 10, 4 < 5), fuel below the
// cost (299 < 300, 199 < 200), or the same projectile already in flight. Every row must still end
// the turn and leave the fuse at 0.
TEST(Launch, NotReadyUsesTheTurnAndChangesNothing) {
    struct Case {
        const char* line;
        int16_t ammo, fuel, missileInFlight, grenadeInFlight;
    } cases[] = {
        {"launch missile", 9, 2500, 0, 0},  {"launch missile", 30, 299, 0, 0},
        {"launch missile", 30, 2500, 1, 0}, {"launch grenade", 4, 2500, 0, 0},
        {"launch grenade", 30, 199, 0, 0},  {"launch grenade", 30, 2500, 0, 1},
    };
    for (const Case& c : cases) {
        DispatchBattle b;
        Unit& u = b.unit();
        u.ammo = c.ammo;
        u.fuel = c.fuel;
        u.missileInFlight = c.missileInFlight;
        u.grenadeInFlight = c.grenadeInFlight;
        u.grenadeFuse = 0;
        b.run(c.line);
        SCOPED_TRACE(c.line);
        EXPECT_EQ(u.ammo, c.ammo);
        EXPECT_EQ(u.fuel, c.fuel);
        EXPECT_EQ(u.grenadeFuse, 0);
        EXPECT_EQ(b.ctx.state.turnEnded, 1);
        EXPECT_FALSE(called(b.fe, "sound 4"));
    }
}

// Setting the fuse does not end the turn. The launch raises fuse 0 to 2 and resets the step count
// from 5 to 0.
TEST(Launch, AGrenadeFusedBelowTwoFliesWithTwoAndAStepCountOfZero) {
    DispatchBattle b;
    Unit& u = b.unit();
    u.grenadeSteps = 5;
    b.run("set grenade fuse 0");
    EXPECT_EQ(b.ctx.state.turnEnded, 0);
    b.run("launch grenade");
    EXPECT_EQ(u.grenadeFuse, 2);
    EXPECT_EQ(u.grenadeSteps, 0);
}

TEST(GrenadeFuse, ReadsTheNumberFromTheSeventeenthCharacter) {
    const std::pair<const char*, int16_t> cases[] = {
        {"set grenade fuse 7", 7},   {"set grenade fuse 2.5", 2}, {"set grenade fuse 3.5", 4},
        {"set grenade fuse abc", 0}, {"set grenade fuse -3", -3}, {"set grenade fuse", 0},
    };
    // The preset fuse of 9 shows that a non-number or missing number overwrites it with 0 rather
    // than leaving it unchanged. Negative values are kept as they are.
    for (const auto& [line, fuse] : cases) {
        DispatchBattle b;
        b.unit().grenadeFuse = 9;
        b.run(line);
        EXPECT_EQ(b.unit().grenadeFuse, fuse) << line;
    }
}

TEST(Repairs, WithTheShieldUpUseTheTurnAndChangeNothing) {
    DispatchBattle b;
    Unit& u = b.unit();
    u.shield = 1;
    u.damage = 5;
    // An unchanged last() value proves that no random number was drawn while the shield was up.
    const double lastDraw = b.ctx.random.last();
    b.run("attempt repairs");
    EXPECT_EQ(b.ctx.state.turnEnded, 1);
    EXPECT_EQ(u.damage, 5);
    EXPECT_EQ(u.burnRate, 1);
    EXPECT_EQ(b.ctx.random.last(), lastDraw);
    EXPECT_TRUE(b.ctx.state.summary.empty());
}

// The replica draws twice per attempt, in the same order as the dispatcher: a repair when 10 ×
// draw < 1 and fuel damage when 20 × draw < 1. Because the counts match exactly, both draws must
// happen on every attempt, even after damage has reached 0. Damage 5 reaches 0 because more than
// five repairs occur, each lowering it by one (first to 4).
TEST(Repairs, DrawTheRepairThenTheFuelSystemFromTheRunningGenerator) {
    DispatchBattle b;
    Unit& u = b.unit();
    u.damage = 5;
    BattleRandom replica;
    replica.setFixedSeed(4242);
    int repaired = 0, burnt = 0;
    for (int i = 0; i < 300; ++i) {
        if (10 * replica.next() < 1) ++repaired;
        if (20 * replica.next() < 1) ++burnt;
        b.run("attempt repairs");
    }
    ASSERT_GT(repaired, 5);
    ASSERT_GT(burnt, 0);
    EXPECT_EQ(u.damage, 0);
    EXPECT_EQ(u.burnRate, 1 + 6 * burnt);
    EXPECT_EQ(count_of(b.ctx.state.summary, " completes repairs lowering damage to "), size_t(repaired));
    EXPECT_EQ(
        count_of(b.ctx.state.summary, " damages fuel system during repair attempt, fuel burn rate increased!"),
        size_t(burnt));
    EXPECT_NE(b.ctx.state.summary.find(" completes repairs lowering damage to 4\r\n"), std::string::npos);
}

// The cap of 99 applies even though maxDamage is 200, so the unit survives with 120 damage lowered
// to 99.
TEST(Dispatch, CutsAmmoAndDamageTo99AtTheNextLine) {
    DispatchBattle b;
    Unit& u = b.unit();
    b.ctx.settings.maxDamage = 200;
    u.ammo = 150;
    u.damage = 120;
    b.run("lay mines off");
    EXPECT_EQ(u.ammo, 99);
    EXPECT_EQ(u.damage, 99);
}

// Cell (row 10, column 11) is under unit 1 at (143, 120).
TEST(Dispatch, MarksTheUnitsOwnCell) {
    DispatchBattle b;
    b.ctx.state.grid[10][11] = 0;
    b.run("lay mines off");
    EXPECT_EQ(b.ctx.state.grid[10][11], 1);
}

TEST(Cloak, NeedsThePerClickPriceAndAlwaysEndsTheTurn) {
    // The cloak needs at least ammo 2 and fuel 10, the per-click costs in slot 5. Only 2/10 turns
    // it on (-1); one short in either value leaves it off.
    const struct { int16_t ammo, fuel, cloaked; } cases[] = {{2, 10, -1}, {1, 10, 0}, {2, 9, 0}};
    for (const auto& c : cases) {
        DispatchBattle b;
        b.unit().ammo = c.ammo;
        b.unit().fuel = c.fuel;
        b.run("cloak on");
        EXPECT_EQ(b.unit().cloaked, c.cloaked) << c.ammo << "/" << c.fuel;
        EXPECT_EQ(b.ctx.state.turnEnded, 1);
    }
    DispatchBattle b;
    b.unit().cloaked = -1;
    b.run("cloak off");
    EXPECT_EQ(b.unit().cloaked, 0);
}

TEST(Random, ReseedsAndGivesOneToFour) {
    DispatchBattle b;
    bool seen[5] = {};
    // 200 reseeded draws stay within 1..4 and hit all four values. Generating a random number does
    // not end the turn.
    for (int i = 0; i < 200; ++i) {
        b.run("generate random");
        ASSERT_GE(b.unit().randomValue, 1);
        ASSERT_LE(b.unit().randomValue, 4);
        seen[b.unit().randomValue] = true;
    }
    EXPECT_TRUE(seen[1] && seen[2] && seen[3] && seen[4]);
    EXPECT_EQ(b.ctx.state.turnEnded, 0);
}

// The first beep must be silent because the fixture leaves soundEffects off.
TEST(Beep, SoundsOnlyWithSoundEffectsOn) {
    DispatchBattle b;
    b.run("beep");
    EXPECT_FALSE(called(b.fe, "beep"));
    b.ctx.settings.soundEffects = true;
    b.run("beep");
    EXPECT_TRUE(called(b.fe, "beep"));
}

// A bare "iff code" gives both units the empty code and leaves the next team row at 1.
TEST(IffCode, WithoutACodeGivesTheEmptyCodeAndTakesNoTeamRow) {
    DispatchBattle b;
    b.run("iff code");
    b.run("iff code", 2);
    EXPECT_EQ(b.ctx.units[1].iffCode, "");
    EXPECT_EQ(b.ctx.units[2].iffCode, "");
    EXPECT_EQ(b.ctx.state.teamRowNext, 1);
}

// Unit 2 reusing "red team" adds no row, so only rows 1 and 2 are filled and the next row is 3.
// Unit 1's code is simply replaced by "blue".
TEST(IffCode, StoresEachNewCodeOnceInTheTeamTable) {
    DispatchBattle b;
    b.run("iff code red team");
    b.run("iff code red team", 2);
    b.run("iff code blue");
    EXPECT_EQ(b.ctx.units[1].iffCode, "blue");
    EXPECT_EQ(b.ctx.units[2].iffCode, "red team");
    EXPECT_EQ(b.ctx.state.teamTable[1][1], "red team");
    EXPECT_EQ(b.ctx.state.teamTable[2][1], "blue");
    EXPECT_EQ(b.ctx.state.teamRowNext, 3);
}

// After ten codes the next row stays at 10. An eleventh code overwrites column 1 of row 10 but
// keeps its other columns.
TEST(IffCode, OnceTheRowsAreUsedUpTheLastRowIsTakenOver) {
    DispatchBattle b;
    for (int i = 1; i <= 10; ++i) b.run("iff code t" + std::to_string(i));
    b.ctx.state.teamTable[10][2] = "kept";
    b.run("iff code late");
    EXPECT_EQ(b.ctx.state.teamTable[9][1], "t9");
    EXPECT_EQ(b.ctx.state.teamTable[10][1], "late");
    EXPECT_EQ(b.ctx.state.teamTable[10][2], "kept");
    EXPECT_EQ(b.ctx.state.teamRowNext, 10);
}

// Only the combination of iffDisabled and tournamentSettings 1 blocks the command; the unit then
// keeps its fixture code "41091".
TEST(IffCode, IsIgnoredWhenTournamentSettingsDisableIt) {
    DispatchBattle b;
    b.ctx.settings.iffDisabled = true;
    b.ctx.state.tournamentSettings = 1;
    b.run("iff code red");
    EXPECT_EQ(b.unit().iffCode, "41091");
    b.ctx.state.tournamentSettings = 0;
    b.run("iff code red");
    EXPECT_EQ(b.unit().iffCode, "red");
}

struct DeathCase {
    int16_t queen;
    bool queenDeathEnds;
    int32_t wantScore;
    int16_t wantRunning;
    const char* wantLog;
};

// Damage 10 equals maxDamage, so the unit dies at the start of its own line and the line never
// runs. A plain unit keeps score 500. A queen loses the penalty of 1000, ending at -500, and stops
// the battle only when queenDeathEnds is set. The memorial flag goes into the unit's own cell.
TEST(Death, OnTheUnitsOwnTurnPlantsTheMemorialFlag) {
    const DeathCase cases[] = {
        {0, false, 500, 1, "Click:  7      #01 Alpha      is killed! ...Memorial flag planted!\r\n"},
        {-1, false, -500, 1, "Click:  7      The Queen #01 Alpha      has died!\r\n"},
        {-1, true, -500, 0, "Click:  7      The Queen #01 Alpha      has died! ...The battle has ended.\r\n"},
    };
    for (const DeathCase& c : cases) {
        DispatchBattle b;
        Unit& u = b.unit();
        u.damage = 10;
        u.score = 500;
        u.queen = c.queen;
        b.ctx.settings.queenDeathEnds = c.queenDeathEnds;
        b.ctx.state.followCamView = -1;
        b.run("raise shield");
        SCOPED_TRACE(c.wantLog);
        EXPECT_EQ(u.dead, 1);
        EXPECT_EQ(u.fuel, 0);
        EXPECT_EQ(u.outOfFuelNoted, 1);
        EXPECT_EQ(u.shield, 0);  // no line runs
        EXPECT_EQ(u.lineNumber, 1);
        EXPECT_EQ(b.ctx.state.grid[10][11], kCellFlag);
        EXPECT_EQ(u.score, c.wantScore);
        EXPECT_EQ(b.ctx.state.running, c.wantRunning);
        EXPECT_EQ(b.ctx.state.summary, c.wantLog);
        const std::vector<std::string> want = {"draw 143,120", "paint 16 143,120", "death sound", "sound 5",
                                               "button 1 off"};
        EXPECT_EQ(b.fe.calls, want);

        // Once dead, the unit's next line makes no calls and no yields.
        b.fe.calls.clear();
        b.run("raise shield");  // a dead unit's later lines do nothing
        EXPECT_EQ(u.shield, 0);
        EXPECT_TRUE(b.fe.calls.empty());
        EXPECT_EQ(b.fe.yields, 0);
    }
}

TEST(Dispatch, StopsAfterTheLastProgramLine) {
    DispatchBattle b;
    b.unit().lineNumber = 2002;
    b.run("raise shield");
    EXPECT_EQ(b.unit().lineNumber, 2003);
    EXPECT_EQ(b.unit().shield, 0);
}

// Calls do_action directly so lineRecognized can be preset; run would clear it. The program holds
// "first" and then nextStored, and the expected debug record depends on the current line, the
// carried flag and that stored line.
TEST(Recognition, ReportsUnrecognisedLinesAndMissingThen) {
    struct Case {
        const char* line;
        int16_t recognisedBefore;
        const char* nextStored;
        const char* wantRecord;
    } cases[] = {
        {"fly away", 0, "", "??? Unrecognized command ??? >>> fly away"},
        {"name cliff", 1, "", "??? IF statement missing THEN ??? >>> name cliff"},
        {"if facing up then raise shield", 0, "", ""},
        {"loop:", 0, "", ""},
        {"end if", 1, "", ""},
        {"iff code red", 0, "", ""},
        {"raise shield", 0, "if ~v1 > 2 then fire weapon",
         "??? Advanced IF statement missing variables without VALUE keyword  on or near this line ??? >>> "
         "raise shield"},
        {"raise shield", 0, "if value ~v1 > 2 then fire weapon", ""},
    };
    for (const Case& c : cases) {
        DispatchBattle b;
        b.trace();
        b.program({"first", c.nextStored});
        b.ctx.state.currentLine = c.line;
        b.ctx.state.lineRecognized = c.recognisedBefore;
        do_action(b.ctx);
        EXPECT_EQ(b.ctx.state.debugLine, c.wantRecord) << c.line;
    }
}

// Neither debugMarked alone nor tracing on unit 1 while unit 2 runs produces a record.
TEST(Recognition, WritesNothingForUnitsThatAreNotTraced) {
    DispatchBattle b;
    b.ctx.settings.debugMarked = true;
    b.run("fly away");
    EXPECT_EQ(b.ctx.state.debugLine, "");
    b.unit().debugOn = 1;
    b.run("fly away", 2);
    EXPECT_EQ(b.ctx.state.debugLine, "");
}

// "return" fails fatally and ends only this dispatch: the line number still advances,
// redrawRequest stays 1, and the next line raises the shield normally.
TEST(Dispatch, AFailingLineEndsOnlyItsOwnDispatch) {
    DispatchBattle b;
    b.trace();
    b.ctx.state.redrawRequest = 1;
    b.run("return");
    EXPECT_EQ(b.ctx.state.debugLine, "#01 Alpha      Fatal error >> return");
    EXPECT_EQ(b.unit().lineNumber, 2);
    EXPECT_EQ(b.ctx.state.redrawRequest, 1);  // nothing after the failure ran
    b.run("raise shield");
    EXPECT_EQ(b.unit().shield, 1);
}

// The first "debug on" only turns tracing on. The message is written on the second, when tracing
// was already on.
TEST(DebugCommands, DebugOnIsRecordedOnlyWhenTracingWasOn) {
    DispatchBattle b;
    b.ctx.settings.debugMarked = true;
    b.run("debug on");
    EXPECT_EQ(b.unit().debugOn, 1);
    EXPECT_EQ(b.ctx.debugBuffer.find("Debug mode on"), std::string::npos);
    b.run("debug on");
    EXPECT_NE(b.ctx.debugBuffer.find("Debug mode on for #01 Alpha     \r\n"), std::string::npos);
    b.run("debug off");
    EXPECT_EQ(b.unit().debugOn, 0);
}

// The overlay shows the shield as it was before the line ran: "off" after "raise shield", then
// "on" during the following line. Unit 2 is not markedUnit, so it adds no overlay.
TEST(DebugOverlay, ShowsTheMarkedUnitsLineLabelRandomShieldAndScan) {
    DispatchBattle b;
    b.ctx.settings.debugMarked = true;
    b.unit().randomValue = 3;
    b.unit().lastScan = "enemy";
    b.run("hunt:");
    b.run("raise shield");
    EXPECT_EQ(b.fe.command, "raise shield");
    EXPECT_EQ(b.fe.routine, "hunt:");
    EXPECT_EQ(b.fe.random, 3);
    EXPECT_EQ(b.fe.shield, "off");  // shown before the line runs
    EXPECT_EQ(b.fe.scan, "enemy");
    b.run("lay mines on");
    EXPECT_EQ(b.fe.shield, "on");

    int shown = b.fe.overlays;
    b.run("raise shield", 2);  // not the marked unit
    EXPECT_EQ(b.fe.overlays, shown);
}

struct PasswordCase {
    bool debugOption;
    int markedUnit;
    std::optional<std::string> answer;
    size_t wantQuestions;
    int16_t wantRunning;
};

// The stored password is "open sesame", taken from "password  open sesame ". The comparison is
// case-sensitive, so "Open Sesame" fails. A mismatch sets running to 0 and posts one message. The
// question is asked only in debug mode and only for the marked unit, and it is always masked.
TEST(PasswordGuard, AsksTheMarkedUnitsPasswordInDebugModeAndStopsOnAMismatch) {
    const PasswordCase cases[] = {
        {true, 1, "open sesame", 1, 1}, {true, 1, "Open Sesame", 1, 0},  // the stored password is lower case
        {true, 1, std::nullopt, 1, 0},  // a cancelled question is an empty answer
        {false, 1, "wrong", 0, 1},      {true, 2, "wrong", 0, 1},
    };
    for (const PasswordCase& c : cases) {
        DispatchBattle b;
        b.ctx.settings.debugMarked = c.debugOption;
        b.ctx.settings.markedUnit = c.markedUnit;
        b.fe.inputAnswer = c.answer;
        b.ctx.state.redrawRequest = 1;
        b.run("password  open sesame ");
        SCOPED_TRACE(c.answer.value_or("(cancelled)"));
        EXPECT_EQ(b.fe.questions.size(), c.wantQuestions);
        EXPECT_EQ(b.fe.maskedQuestions, int(c.wantQuestions));
        EXPECT_EQ(b.ctx.state.running, c.wantRunning);
        EXPECT_EQ(b.fe.messages.size(), c.wantRunning == 0 ? 1u : 0u);
        // A refused password ends the dispatch before the redraw.
        EXPECT_EQ(b.ctx.state.redrawRequest, c.wantRunning == 0 ? 1 : 0);
    }
}

TEST(PasswordGuard, RunsBeforeTheOtherCommandsOfItsLine) {
    // "iff code password" holds both the guard's word and a command; its
    // password is the text from the tenth character on: "password".
    for (const char* answer : {"password", "guess"}) {
        // A correct answer lets the iff code command run. A wrong one stops the battle first,
        // leaving the code "41091".
        DispatchBattle b;
        b.ctx.settings.debugMarked = true;
        b.fe.inputAnswer = answer;
        b.run("iff code password");
        const bool right = std::string(answer) == "password";
        EXPECT_EQ(b.unit().iffCode, right ? "password" : "41091") << answer;
        EXPECT_EQ(b.ctx.state.running, right ? 1 : 0) << answer;
    }
}

TEST(PasswordGuard, AsksAgainEveryTimeThePasswordLineRuns) {
    DispatchBattle b;
    b.ctx.settings.debugMarked = true;
    b.fe.inputAnswer = "abc";
    // The password is asked on each of the three runs, and a matching answer keeps the battle
    // running every time.
    for (int i = 0; i < 3; ++i) b.run("password abc");
    EXPECT_EQ(b.fe.questions.size(), 3u);
    EXPECT_EQ(b.ctx.state.running, 1);
}

}  // namespace
}  // namespace mandibax
