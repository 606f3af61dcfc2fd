// The battle's pace on the desktop: clicks per second, pause and single
// steps. It only decides how long the click's yield waits; what happens in a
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
    }
    bool paused() const { return paused_; }
    // "Step": one more click, then the battle holds again.
    void step() {
        paused_ = true;
        stepPending_ = true;
    }

    // What the yield at the end of a click does, `elapsedMs` after the end of
    // the previous click. A Proceed uses up a pending step.
    Decision atClickEnd(long long elapsedMs);

private:
    int clicksPerSecond_ = kPaceSteps[kDefaultPaceStep];
    bool paused_ = false;
    bool stepPending_ = false;
};

}  // namespace mandibax
