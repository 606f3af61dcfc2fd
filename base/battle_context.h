// One battle context: the records, the grid, the public values of the main
// window, the random generator, the clock and the front end. Every procedure of
// the engine, the interpreter and the mechanics takes it by reference.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "base/battle_figures.h"
#include "base/battle_random.h"
#include "base/battle_records.h"
#include "base/front_end.h"

namespace mandibax {

class StagedFile;

struct BattleContext {
    BattleContext();

    std::array<Unit, kMaxUnits + 1> units;   // slots 1..10; 0 unused
    BattleState state;
    BattleSettings settings;

    // Public values of the main window.
    int16_t followbug = 1;
    int16_t StatsOn = 0;         // 0/-1
    int16_t upondeath = 0;       // 0/-1
    int16_t redo = -1;           // 0/-1
    int16_t tbattlecount = 10;
    std::string scenariofile;
    std::string battlerecord;
    std::string movierecord;
    std::string openeditfile;
    std::string path;            // the game folder
    // From loadlist.dat at start-up: the title music and the picture drawn
    // behind the default map's preview.
    std::string titleMusic;
    std::string mapBackground;
    // The master password of protected programs ("Master_Password=" of
    // loadlist.dat); empty turns it off.
    std::string masterPassword = "swarm";

    // Texts the start sequence puts together.
    std::string settingsGrid;    // the battle settings grid, or empty
    std::string debugBuffer;     // the debug watch text
    std::string resultsBlock;    // results of the battle just ended
    std::string windowCaption;   // the main window's caption as the interpreter last set it

    // Every unit's figures at the end of each click of the run, for charts.
    RunFigures figures;
    // The marked unit's debug password was given in this battle: a protected
    // program's text may now be shown beside the battle.
    bool debugPasswordGiven = false;

    // Work done since the context was made, over every battle it ran: lines
    // read_code handed to the dispatcher and clicks completed.
    uint64_t linesDispatched = 0;
    uint64_t clicksRun = 0;
    // Reuse prepared program lines between fetches (off: prepare every line
    // in full, as a check that both ways run the same battle).
    bool preparedLineCache = true;
    // Run the lines the interpreter can compile in their compiled form (off:
    // run their text, as a check that both ways run the same battle). Only
    // with the prepared-line cache, which keeps them.
    bool compiledLines = true;
    // Checking a program outside a battle: a condition whose phrase matches
    // counts as met, so the command after it is dispatched and judged too.
    bool everyConditionMet = false;

    // The recording being written (replay/recording_writer.h): put in place
    // when the run ends; set when a recording of this context failed.
    std::shared_ptr<StagedFile> recording;
    bool recordingFailed = false;
    // Told of every battle as it ends, its places and scores final (batch
    // runs report each battle from it); empty does nothing.
    std::function<void(const BattleContext&)> battleEnded;

    BattleRandom random;
    // The wall clock, for dates and times in texts (tests may fix it).
    std::function<std::time_t()> clock;

    FrontEnd* frontEnd;          // never null

    Unit& current() { return units[state.currentUnit]; }
    FrontEnd& fe() { return *frontEnd; }
};

// Stores a sound cue in BattleState.soundEvent and plays it.
inline void sounds(BattleContext& ctx, SoundCue cue) {
    ctx.state.soundEvent = static_cast<int16_t>(cue);
    ctx.fe().sounds(cue);
}

// The front end used when none was given: does nothing at all.
FrontEnd& null_front_end();

}  // namespace mandibax
