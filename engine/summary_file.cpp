#include "engine/summary_file.h"

#include "base/clock_text.h"
#include "base/file_io.h"
#include "base/game_folder.h"

namespace mandibax {

bool save_summary(BattleContext& ctx) {
    std::string path = findInFolder(ctx.path, ctx.settings.summaryFile);
    std::string error;
    if (writeFileAtomically(path, ctx.state.summary + "\r\n", error)) return true;
    ctx.fe().messageBox(error);
    return false;
}

std::optional<Printout> prepare_printout(BattleContext& ctx, const std::string& title, const std::string& text) {
    std::string scratch = findInFolder(ctx.path, "print.txt");
    std::string error;
    if (!writeFileAtomically(scratch, text, error)) return std::nullopt;
    std::optional<std::string> back = readWholeFile(scratch);
    if (!back) return std::nullopt;
    std::time_t now = ctx.clock();
    return Printout{title + shortDateText(now) + " " + shortTimeText(now), splitLines(*back)};
}

std::optional<Printout> summary_printout(BattleContext& ctx) {
    return prepare_printout(ctx, "Battle Summary Printout ", ctx.state.summary);
}

}  // namespace mandibax
