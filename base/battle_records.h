// The battle records: ten units, the battle-wide state, the battle settings and
// the arena grid. Field names, widths and flag conventions are part of what the
// game stores and prints, so they stay exactly as they are.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/program_lines.h"

namespace mandibax {

constexpr int kMaxUnits = 10;          // unit slots 1..10; index 0 unused
constexpr int kMaxLines = 2002;        // size of a unit's program store
constexpr int kGridRows = 34;          // rows 0..33; maps fill 0..31
constexpr int kGridCols = 46;          // columns 0..45; maps fill 0..44
constexpr int kMapRows = 32;
constexpr int kMapCols = 45;
constexpr int kUnitVarCount = 36;
constexpr int kIfStackSize = 50;
constexpr int kGosubStackSize = 100;
constexpr int kWordLimit = 100;
constexpr int kTeamRows = 10;
constexpr int kTournamentListSize = 2000;

// Grid codes.
constexpr int16_t kCellEmpty = 0;
constexpr int16_t kCellBarrier = 20;
constexpr int16_t kCellFlag = 30;
constexpr int16_t kCellMine = 40;

// Headings.
constexpr int16_t kNorth = 1;
constexpr int16_t kEast = 2;
constexpr int16_t kSouth = 3;
constexpr int16_t kWest = 4;

struct Unit {
    std::string programPath;
    // Program text, one line per entry, entries 1..2002 (entry 0 unused).
    // Bytes in Windows-1252, never UTF-8.
    ProgramLines programLines = ProgramLines(kMaxLines + 1);
    std::string name;
    std::string author = "Author Unknown";
    int16_t lineNumber = 1;
    int16_t ifDepth = 0;
    std::array<std::string, kIfStackSize + 1> ifStack{};      // 1..50
    int16_t gosubDepth = 0;
    std::array<int16_t, kGosubStackSize + 1> gosubStack{};   // 1..100
    std::array<std::string, kUnitVarCount + 1> vars{};        // 1..36
    int16_t debugOn = 0;            // 0/1
    int16_t randomValue = 0;
    std::string lastScan = "nothing";
    int16_t x = 0;
    int16_t y = 0;
    int16_t heading = 0;
    int16_t bumped = 0;             // 0/1
    int16_t walkFrame = 0;
    int16_t layingMines = 0;        // 0/1
    int16_t fuel = 0;
    int16_t ammo = 0;
    int16_t damage = 0;
    int16_t burnRate = 1;
    int32_t score = 0;
    int32_t battleTotal = 0;
    int16_t shield = 0;             // 0/1
    int16_t heat = 0;
    int16_t cooldown = 0;
    int16_t cloaked = 0;            // 0/-1
    int16_t dead = 1;               // 0/1
    int16_t outOfFuelNoted = 1;     // 0/1
    int16_t queen = 0;              // 0/-1
    std::string iffCode;
    int16_t onNode = 0;             // 0/1
    int16_t missileInFlight = 0;    // 0/1
    int16_t missileX = 0;
    int16_t missileY = 0;
    int16_t missileHeading = 0;
    int16_t grenadeInFlight = 0;    // 0/1
    int16_t grenadeX = 0;
    int16_t grenadeY = 0;
    int16_t grenadeHeading = 0;
    int16_t grenadeFuse = 0;
    int16_t grenadeSteps = 0;
};

using Grid = std::array<std::array<int16_t, kGridCols>, kGridRows>;

// What the close-range search looks for (BattleState.nearestSearchMode).
enum NearestSearch : int16_t { kNearestEnemy = 1, kNearestFriend = 2 };

// Projectile steps after each unit's turn: a missile flies up to four cells a
// click, a grenade two.
constexpr int kMissileStepsPerTurn = 4;
constexpr int kGrenadeStepsPerTurn = 2;

struct BattleState {
    int16_t running = 0;            // 0/1
    int16_t currentUnit = 0;
    int16_t unitCount = 0;
    int16_t battleNumber = 0;
    int32_t clicks = 0;
    int16_t clickInTen = 0;
    Grid grid{};                    // grid[row][column]
    int16_t cellWidth = 13;
    int16_t cellHeight = 12;
    int16_t windowSize = 1;         // 1, 2, 3
    int16_t spriteWidth = 13;
    int16_t spriteHeight = 12;
    int16_t stepX1 = 6, stepX2 = 7, stepY1 = 6, stepY2 = 6;
    int16_t nodeX = 0;              // column
    int16_t nodeY = 0;              // row
    int16_t aliveCount = 0;
    int16_t count = 0;              // roaming counter

    // Line being run and the turn budget.
    std::string currentLine;
    std::array<std::string, kWordLimit + 1> words{};          // 1..100
    int16_t wordCount = 0;
    int16_t lineRecognized = 0;
    int16_t turnEnded = 0;
    int16_t ticksUsed = 0;

    // Shared team variables: rows 1..10, column 1 the key, 2..37 the values.
    std::array<std::array<std::string, kUnitVarCount + 2>, kTeamRows + 1> teamTable{};
    int16_t teamRowNext = 1;

    int16_t nearestFoundUnit = 0;
    int16_t nearestSearchMode = 0;  // a NearestSearch value
    int16_t redrawRequest = 0;
    std::string debugLine;
    int16_t soundEvent = 0;
    int16_t loadProgress = 0;       // 0..1540
    std::array<int16_t, kMaxUnits + 1> startOrder{};          // 1..10
    int16_t nextStart = 1;
    int16_t multipleBattles = 0;    // 0/-1
    int16_t battlesLeft = 1;
    int16_t tournamentSettings = 0; // 0/1
    bool tournamentMode = false;
    int16_t tournamentRunning = 0;  // 0/-1
    std::vector<std::string> tournamentList = std::vector<std::string>(kTournamentListSize + 1);
    int16_t tournamentNext = 1;
    std::array<std::string, kMaxUnits> battleList{};          // 0..9
    int16_t musicEnded = 0;
    int16_t musicOn = 0;
    std::string musicFile;
    int16_t maxLines = kMaxLines;
    int16_t followCamView = 0;      // 0/-1
    int16_t settingUpArena = 0;     // 0/-1
    uint32_t transparentColor = 0;
    int16_t effectDelay = 2;

    std::string summary;
    std::string clickLabel = "Click:  0     ";
    std::string tournamentSummary;
};

enum class ViewMode { FollowCam, BirdsEye, TextMode };
enum class MusicSource { Midi, Cd, None };

struct BattleSettings {
    // Tuning arrays filled from the settings table (index 0 unused).
    std::array<int16_t, 26> pointsSet{};
    std::array<int16_t, 26> burnSet{};
    std::array<float, 26> damageSet{};
    std::array<int16_t, 7> fuelCost{};
    std::array<int16_t, 7> ammoCost{};
    int16_t deadQueenPenalty = 0;

    // Setup-screen values.
    int startAmmo = 30;
    int maxDamage = 10;
    int startFuel = 2500;
    int flagAmmo = 30;
    int flagFuel = 350;
    int overheatLimit = 30;
    int nodeAmmo = 0;
    int nodeFuel = 0;
    int nodePoints = 10;
    int clickLimit = 0;
    int battleCount = 1;
    int markedUnit = 1;
    int positionNodeX = 22;
    int positionNodeY = 15;

    // Options.
    bool soundEffects = false;
    bool debugMarked = false;
    bool showNames = false;
    bool saveSummaries = true;
    bool mapSnapshot = false;
    bool iffDisabled = true;
    bool nodeDisabled = true;
    bool lastAliveBonus = false;
    bool bloodMode = false;
    bool queenDeathEnds = false;
    bool positionNode = false;
    bool oneCommandPerClick = true;
    bool shieldOverheatDisabled = false;
    bool settingsInSummary = true;
    bool endIfNotRoaming = false;
    bool recordBattle = false;
    // The hidden "Use Tournament Battle Settings" option; only the tournament
    // runner clears it.
    bool useTournamentBattleSettings = true;
    ViewMode viewMode = ViewMode::FollowCam;
    MusicSource musicSource = MusicSource::None;
    // The selected entry of the music list, whole (empty: none selected).
    std::string musicEntry;
    int windowSize = 0;             // 0 none selected, 1..3

    // File names held with the settings.
    std::string summaryFile = "summary.txt";
    std::string contestFile = "contest.txt";
    std::string recordFile = "Battle.rec";
    std::string mapFile;
    std::string backgroundTitle;
};

}  // namespace mandibax
