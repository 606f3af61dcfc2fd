// settings.dat: the setup screen's options (24 digits) and the summary and
// contest file names, kept between runs.
#pragma once

#include <string>

#include "base/battle_context.h"

namespace mandibax {

constexpr const char* kOptionsFile = "settings.dat";
constexpr int kOptionDigits = 24;

// The 24 digits for the current options ("1" on or selected, "0" not).
std::string option_digits(const BattleSettings& settings);

// Sets the options from the digits the way the setup screen reads them:
// check boxes take their digit, and the option buttons are selected in the
// order Text Mode, music MIDI, CD, None, window 640x480, 800x600, 1024x768,
// Follow Cam, Birds Eye, so a later "1" wins and "0" changes nothing.
void apply_option_digits(BattleSettings& settings, const std::string& digits);

// Reads settings.dat from the game folder. A missing or unreadable file
// changes nothing; empty file names become "summary.txt" and "contest.txt".
void loadsettings(BattleContext& ctx);

// Writes settings.dat. When it cannot be written the player is told which
// file and why, the old file stays, and false is returned.
bool savesettings(BattleContext& ctx);

}  // namespace mandibax
