/*
 * Saves the summary to its file, or prepares text for the printer by way of a scratch file; both
 * write through write_file_atomically. A failed save is shown to the user, while a failed printout
 * only yields nothing.
 */
#include "engine/summary_file.h"

#include <algorithm>

#include "base/clock_text.h"
#include "base/file_io.h"
#include "base/game_folder.h"

namespace mandibax {

bool save_summary(BattleContext& ctx) {
    std::string path = find_in_folder(ctx.path, ctx.settings.summaryFile);
    std::string error;
    if (write_file_atomically(path, ctx.state.summary + "\r\n", error)) return true;
    ctx.fe().messageBox(error);
    return false;
}

std::optional<Printout> prepare_printout(BattleContext& ctx, const std::string& title, const std::string& text) {
    std::string scratch = find_in_folder(ctx.path, "print.txt");
    std::string error;
    if (!write_file_atomically(scratch, text, error)) return std::nullopt;
    // The read limit is never below the text's own length, so the printout can hold all of it.
    std::optional<std::string> back = read_whole_file(scratch, nullptr, std::max(text.size(), kMaxReadBytes));
    if (!back) return std::nullopt;
    std::time_t now = ctx.clock();
    return Printout{title + short_date_text(now) + " " + short_time_text(now), split_lines(*back)};
}

std::optional<Printout> summary_printout(BattleContext& ctx) {
    return prepare_printout(ctx, "Battle Summary Printout ", ctx.state.summary);
}

}  // namespace mandibax
