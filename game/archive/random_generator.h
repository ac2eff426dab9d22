#pragma once

#include <cstdint>
#include <random>

namespace wb {

// The game's random numbers. The process-wide Instance() is seeded once, when
// first used, from the local time in 100 ns ticks; tests and reproducible runs
// seed it (or their own generator) with Seed. The same seed gives the same
// draws on every platform.
class RandomGenerator {
public:
    static RandomGenerator& Instance();

    explicit RandomGenerator(std::uint64_t seed) : _engine(seed) {}

    void Seed(std::uint64_t seed) { _engine.seed(seed); }

    // An integer from `min` inclusive to `max` exclusive; `min` when the range is empty.
    std::int32_t GetRange(std::int32_t min, std::int32_t max);
    // A number uniformly between `min` and `max`.
    float GetRange(float min, float max);
    // True when `possibility` is at least a uniform draw from [0, 1).
    bool CheckPossibility(float possibility);

    // The local time in ticks, the seed of Instance().
    static std::uint64_t LocalTimeTicks();

private:
    double _NextUnit();

    std::mt19937_64 _engine;
};

}  // namespace wb
