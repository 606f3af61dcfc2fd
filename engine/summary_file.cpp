#include "engine/summary_file.h"

#include <fstream>
#include <sstream>

#include "engine/clock_text.h"
#include "engine/file_replace.h"
#include "engine/game_folder.h"

namespace mandibax {

bool save_summary(BattleContext& ctx) {
    std::string path = findInFolder(ctx.path, ctx.settings.summaryFile);
    std::string reason;
    if (replaceFile(path, ctx.state.summary + "\r\n", &reason)) return true;
    ctx.fe().messageBox("The summary could not be saved to " + path + ": " + reason);
    return false;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        size_t cut = end > start && text[end - 1] == '\r' ? end - 1 : end;
        lines.push_back(text.substr(start, cut - start));
        start = end + 1;
    }
    return lines;
}

std::optional<Printout> prepare_printout(BattleContext& ctx, const std::string& title, const std::string& text) {
    std::string scratch = findInFolder(ctx.path, "print.txt");
    if (!replaceFile(scratch, text)) return std::nullopt;
    std::ifstream in(scratch, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream back;
    back << in.rdbuf();
    std::time_t now = ctx.clock();
    return Printout{title + shortDateText(now) + " " + shortTimeText(now), splitLines(back.str())};
}

std::optional<Printout> summary_printout(BattleContext& ctx) {
    return prepare_printout(ctx, "Battle Summary Printout ", ctx.state.summary);
}

}  // namespace mandibax
