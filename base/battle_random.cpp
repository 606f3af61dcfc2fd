/*
 * Draws numbers from a splitmix64 sequence. Once a fixed seed is set, each clock reseed instead
 * mixes that seed with a count of reseeds since it was set, so a whole run repeats exactly.
 */
#include "base/battle_random.h"

#include <chrono>

namespace mandibax {
namespace {

// splitmix64: small, fast and the same on every platform and compiler.
uint64_t splitmix(uint64_t& state) {
    uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

uint64_t clock_now() {
    return static_cast<uint64_t>(
        std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

double BattleRandom::next() {
    // The top 53 bits times 2^-53 give an evenly spaced double; the largest is (2^53-1)/2^53, so
    // 1.0 is never returned.
    last_ = static_cast<double>(splitmix(state_) >> 11) * 0x1.0p-53;
    return last_;
}

void BattleRandom::seed(uint64_t value) { state_ = value; }

void BattleRandom::setFixedSeed(std::optional<uint64_t> value) {
    fixedSeed_ = value;
    reseeds_ = 0;
    if (value) seed(*value);
}

void BattleRandom::reseedFromClock() {
    if (fixedSeed_) {
        uint64_t mix = *fixedSeed_ ^ (0xa0761d6478bd642fULL * ++reseeds_);
        seed(splitmix(mix));
        return;
    }
    seed(clockSource ? clockSource() : clock_now());
}

}  // namespace mandibax
