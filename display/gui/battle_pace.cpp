#include "display/gui/battle_pace.h"

namespace mandibax {

BattlePace::Decision BattlePace::atClickEnd(long long elapsedMs) {
    if (paused_) {
        if (!stepPending_) return {Verdict::Hold};
        stepPending_ = false;
        return {Verdict::Proceed};
    }
    if (clicksPerSecond_ == 0) return {Verdict::Proceed};
    long long interval = 1000 / clicksPerSecond_;
    if (elapsedMs >= interval) return {Verdict::Proceed};
    return {Verdict::Wait, static_cast<int>(interval - elapsedMs)};
}

}  // namespace mandibax
