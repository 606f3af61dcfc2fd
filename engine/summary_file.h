// The summary screen's "&Save to file" and "&Print".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/battle_context.h"

namespace mandibax {

// Writes the summary and CR LF to the file named by summaryFile (in the game
// folder unless a full path is given), replacing it. A failure is told to the
// user, naming the file and the reason. True when saved.
bool save_summary(BattleContext& ctx);

// What goes to the printer: the header line, then the text's lines.
struct Printout {
    std::string header;
    std::vector<std::string> lines;
};

// Writes `text` to the scratch file print.txt in the game folder and returns
// the printout read back from it, headed by `title`, the date and the time;
// nothing when the scratch file cannot be written or read.
std::optional<Printout> prepare_printout(BattleContext& ctx, const std::string& title, const std::string& text);
// The battle summary's printout ("Battle Summary Printout " and the date and time).
std::optional<Printout> summary_printout(BattleContext& ctx);

}  // namespace mandibax
