/*
 * Decides, at two points of a running battle, whether it goes on: before each of the marked unit's
 * lines and at each click's end. atMarkedLine consumes a line step or turns a breakpoint into a
 * pause and sets inClick_, so a later step() holds at this click's end; atClickEnd clears
 * inClick_.
 */
#include "display/gui/battle_pace.h"

namespace mandibax {

BattlePace::Decision BattlePace::atClickEnd(long long elapsedMs) {
    inClick_ = false;
    if (toClickEnd_) {
        toClickEnd_ = false;
        return {Verdict::Hold};
    }
    // A line step runs at the chosen speed until the marked unit's next line.
    if (paused_ && !lineStepPending_) {
        if (!stepPending_) return {Verdict::Hold};
        stepPending_ = false;
        return {Verdict::Proceed};
    }
    if (clicksPerSecond_ == 0) return {Verdict::Proceed};
    // Integer milliseconds per click: at 8 clicks a second the interval is 125, so with 40 elapsed
    // the verdict is Wait for 85.
    long long interval = 1000 / clicksPerSecond_;
    if (elapsedMs >= interval) return {Verdict::Proceed};
    return {Verdict::Wait, static_cast<int>(interval - elapsedMs)};
}

bool BattlePace::atMarkedLine(bool breakpoint) {
    if (lineStepPending_) {
        lineStepPending_ = false;
    } else if (breakpoint) {
        paused_ = true;
        stepPending_ = false;
        toClickEnd_ = false;
    } else {
        return false;
    }
    inClick_ = true;
    return true;
}

}  // namespace mandibax
