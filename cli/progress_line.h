// The progress line of a batch run: "battle k of n, click c, elapsed,
// remaining" redrawn on standard error while battles run, and only when
// standard error is a terminal (a pipe or file gets nothing).
#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "base/battle_context.h"
#include "base/headless_front_end.h"

namespace mandibax::cli {

// The headless front end with a hook the battles reach often: every few
// thousand yields (a yield comes with every dispatched line and every click).
class ProgressFrontEnd : public HeadlessFrontEnd {
public:
    void yield() override {
        if ((++yields & 0xfff) == 0 && onTick) onTick();
    }
    std::function<void()> onTick;
    // For a caller that waits on a battle fought elsewhere: its number and
    // the clicks it has fought.
    std::function<void(int battle, int clicks)> onWait;
};

// The battles a tournament of `entrants` in groups of `perGroup` fights when
// every group has one winner (ties add battles; the line then counts on).
int planned_tournament_battles(int entrants, int perGroup);

// "battle 3 of 11  click 1200  elapsed 0:04  remaining 0:11" (remaining is
// "?" before a battle has ended).
std::string progress_text(int battle, int battles, int clicks, double elapsed, double remaining);

class ProgressLine {
public:
    // Draws to `out` only when `shown`; `battles` is the planned number.
    ProgressLine(const BattleContext& ctx, int battles, bool shown, std::FILE* out = stderr);
    ~ProgressLine();
    // Shows the context's battle and click.
    void tick();
    // Shows a battle fought elsewhere.
    void tick(int battle, int clicks);
    // Rubs the line out, leaving standard error as it was.
    void clear();

private:
    const BattleContext& ctx_;
    int battles_;
    bool shown_;
    std::FILE* out_;
    std::chrono::steady_clock::time_point begin_;
    std::chrono::steady_clock::time_point drawn_{};
    size_t width_ = 0;
};

}  // namespace mandibax::cli
