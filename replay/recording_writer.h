// Writes a battle recording click by click.
#pragma once

#include <string>

#include "base/battle_context.h"

namespace mandibax {

// Records the click just completed: a new recording (header and first
// snapshot) at the first click of the run's first battle, an appended
// snapshot after every other click. The new recording takes the old one's
// place only when the run ends (finish_recording); until then the file is
// locked against a second writer. A recording that cannot be written, or
// that would grow past kMaxRecordingFileBytes, is told to the player and
// marks BattleContext.recordingFailed; the battle goes on.
void savemovie(BattleContext& ctx, int16_t click);

// Puts the run's recording in place of the old one (told when that fails).
void finish_recording(BattleContext& ctx);

// The parts of a recording, as written.
std::string recording_header(const BattleContext& ctx);
std::string recording_snapshot(const BattleContext& ctx);
// 0 none, 1 energy discharge, 2 weapon fired, 3 laying mines.
int recorded_action_code(const Unit& u);
// A pixel position in cells: a whole number on a cell, else a decimal fraction.
std::string cell_position_text(int pixels, int cellSize);

// The recording file, in the game folder unless a full path is given.
std::string recording_file_path(const BattleContext& ctx);

// The recording file name field losing the focus: a name without ".rec"
// anywhere (in any case) is told so and gets ".rec" appended.
std::string checked_recording_file_name(FrontEnd& fe, const std::string& name);

}  // namespace mandibax
