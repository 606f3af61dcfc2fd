// The battle's pace on the desktop: clicks per second, pause, single
// steps by click and, in debug mode, by the marked unit's lines. It only decides how long the click's yield waits; what happens in a
// click never depends on it.
#pragma once

namespace mandibax {

// Speeds offered by the battle frame's slider, slowest first; 0 runs the
// clicks as fast as they come.
constexpr int kPaceSteps[] = {1, 2, 4, 8, 15, 30, 60, 120, 0};
constexpr int kDefaultPaceStep = 3;   // 8 clicks a second: a pace a person can follow

class BattlePace {
public:
    enum class Verdict { Proceed, Wait, Hold };
    struct Decision {
        Verdict verdict;
        int waitMs = 0;
    };

    void setClicksPerSecond(int cps) { clicksPerSecond_ = cps < 0 ? 0 : cps; }
    int clicksPerSecond() const { return clicksPerSecond_; }
    void setPaused(bool paused) {
        paused_ = paused;
        stepPending_ = false;
        lineStepPending_ = false;
        toClickEnd_ = false;
    }
    bool paused() const { return paused_; }
    // "Step click": one more click, then the battle holds again; held at a
    // line, the rest of that click.
    void step() {
        paused_ = true;
        lineStepPending_ = false;
        if (inClick_) toClickEnd_ = true;
        else stepPending_ = true;
    }
    // "Step" in debug mode: on to the marked unit's next line, then hold there.
    void stepLine() {
        paused_ = true;
        stepPending_ = false;
        toClickEnd_ = false;
        lineStepPending_ = true;
    }

    // Before each line the marked unit runs: true when the battle holds
    // there, because a line step has arrived or the line has a breakpoint
    // (which pauses the battle and ends a click step).
    bool atMarkedLine(bool breakpoint);
    // Whether a battle held at a line stays held (paused, no step asked for).
    bool holdingAtLine() const { return paused_ && !stepPending_ && !lineStepPending_ && !toClickEnd_; }

    // What the yield at the end of a click does, `elapsedMs` after the end of
    // the previous click. A Proceed uses up a pending step.
    Decision atClickEnd(long long elapsedMs);

private:
    int clicksPerSecond_ = kPaceSteps[kDefaultPaceStep];
    bool paused_ = false;
    bool stepPending_ = false;
    bool lineStepPending_ = false;
    bool toClickEnd_ = false;   // a click step from a line: hold at this click's end
    bool inClick_ = false;      // held at a line since the last click end
};

}  // namespace mandibax
