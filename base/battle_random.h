// The battle's one random generator. Every draw of the rules goes through it;
// with a fixed seed a whole run, clock reseeds included, is reproducible.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace mandibax {

class BattleRandom {
public:
    // A number in [0, 1), the next of the sequence.
    double next();
    // The number drawn last (0 before the first draw).
    double last() const { return last_; }
    void seed(uint64_t value);
    // Reseeds from the clock, or, when a fixed seed was given, from the next
    // value of a sequence derived from it.
    void reseedFromClock();
    void setFixedSeed(std::optional<uint64_t> value);
    std::optional<uint64_t> fixedSeed() const { return fixedSeed_; }
    // Where clock reseeds take their time from (tests may fix it).
    std::function<uint64_t()> clockSource;

private:
    uint64_t state_ = 0x853c49e6748fea9bULL;
    double last_ = 0.0;
    std::optional<uint64_t> fixedSeed_;
    uint64_t reseeds_ = 0;
};

}  // namespace mandibax
