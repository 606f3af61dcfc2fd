/*
 * Formats and redraws a one-line progress report, and estimates how many battles a tournament
 * fights. Each draw starts with a carriage return, so it overwrites the last one. width_ keeps the
 * previous text's length, so a shorter text is padded to cover it and clear can blank exactly that
 * many columns. Redraws are held to one per 200 ms, except the first after construction or clear.
 */
#include "cli/progress_line.h"

#include <algorithm>

namespace mandibax::cli {
namespace {

// Rounds to whole seconds and pads the seconds to two digits: 75.6 becomes 76, shown as "1:16".
std::string minutes_seconds(double seconds) {
    long s = static_cast<long>(seconds + 0.5);
    std::string secs = std::to_string(s % 60);
    if (secs.size() < 2) secs.insert(0, "0");
    return std::to_string(s / 60) + ":" + secs;
}

}  // namespace

// Each round splits the remaining entrants into groups of perGroup, rounded up, and each group is
// one battle with one winner. For example, 10 entrants in groups of 4 fight 3 battles, leaving 3;
// then 1 battle leaves 1; 4 battles in all. A group size below 2 is raised to 2 so the loop ends,
// and at least 1 battle is reported.
int planned_tournament_battles(int entrants, int perGroup) {
    if (perGroup < 2) perGroup = 2;
    int battles = 0;
    for (int left = entrants; left > 1;) {
        int groups = (left + perGroup - 1) / perGroup;
        battles += groups;
        left = groups;
    }
    return std::max(battles, 1);
}

std::string progress_text(int battle, int battles, int clicks, double elapsed, double remaining) {
    // The total never shows less than the current battle, so a run that fights more than planned
    // counts on.
    std::string text = "battle " + std::to_string(battle) + " of " + std::to_string(std::max(battle, battles)) +
                       "  click " + std::to_string(clicks) + "  elapsed " + minutes_seconds(elapsed) +
                       "  remaining ";
    text += remaining < 0 ? "?" : minutes_seconds(remaining);
    return text;
}

ProgressLine::ProgressLine(const BattleContext& ctx, int battles, bool shown, std::FILE* out)
    : ctx_(ctx), battles_(battles), shown_(shown), out_(out), begin_(std::chrono::steady_clock::now()) {}

ProgressLine::~ProgressLine() { clear(); }

void ProgressLine::tick() { tick(ctx_.state.battleNumber, ctx_.state.clicks); }

void ProgressLine::tick(int battleNumber, int clicks) {
    if (!shown_) return;
    auto now = std::chrono::steady_clock::now();
    // A few redraws a second are enough to read and cost nothing.
    if (width_ != 0 && now - drawn_ < std::chrono::milliseconds(200)) return;
    drawn_ = now;
    const double elapsed = std::chrono::duration<double>(now - begin_).count();
    const int battle = std::max(battleNumber, 1);
    const int done = battle - 1;
    const int planned = std::max(battle, battles_);
    // The time so far spread over the battles ended, the one under way counted in it.
    const double remaining = done > 0 ? std::max(0.0, elapsed / done * planned - elapsed) : -1.0;
    std::string text = progress_text(battle, planned, clicks, elapsed, remaining);
    size_t shownWidth = text.size();
    if (text.size() < width_) text.append(width_ - text.size(), ' ');
    // The unpadded width is kept, so the next draw pads only over text that was actually visible.
    width_ = shownWidth;
    std::fprintf(out_, "\r%s", text.c_str());
    std::fflush(out_);
}

void ProgressLine::clear() {
    if (!shown_ || width_ == 0) return;
    std::fprintf(out_, "\r%s\r", std::string(width_, ' ').c_str());
    std::fflush(out_);
    width_ = 0;
}

}  // namespace mandibax::cli
