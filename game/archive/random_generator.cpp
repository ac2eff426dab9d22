/*
 * Turns draws from one 64-bit engine into integers, floats and yes-or-no answers. The calls share
 * that engine, so a result depends on the seed and on the draws made before it.
 */
#include "game/archive/random_generator.h"

#include <ctime>
#include <limits>

#include "game/archive/archive_date.h"

namespace wb {

RandomGenerator& RandomGenerator::Instance() {
    static RandomGenerator instance(LocalTimeTicks());
    return instance;
}

std::uint64_t RandomGenerator::LocalTimeTicks() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    long offsetSeconds = 0;
    if (localtime_r(&seconds, &local) != nullptr) offsetSeconds = local.tm_gmtoff;
    return static_cast<std::uint64_t>(ArchiveDate::FromSystemTime(now).Ticks() +
                                      static_cast<std::int64_t>(offsetSeconds) * ArchiveDate::TicksPerSecond);
}

std::int32_t RandomGenerator::GetRange(std::int32_t min, std::int32_t max) {
    // An empty range returns without a draw, so the sequence does not advance.
    if (max <= min) return min;
    // The subtraction is done in 64 bits because a range from -2000000000 to 2000000000 spans
    // 4000000000, too much for int32.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit =
        std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % span;
    std::uint64_t draw = _engine();
    while (draw >= limit) draw = _engine();
    return static_cast<std::int32_t>(min + static_cast<std::int64_t>(draw % span));
}

double RandomGenerator::_NextUnit() {
    // Keeps the top 53 bits, which a double holds exactly, and scales them by 2 to the power -53,
    // so the result stays below 1.
    return static_cast<double>(_engine() >> 11) * 0x1.0p-53;
}

float RandomGenerator::GetRange(float min, float max) {
    return static_cast<float>(min + (static_cast<double>(max) - min) * _NextUnit());
}

bool RandomGenerator::CheckPossibility(float possibility) {
    return possibility >= _NextUnit();
}

}  // namespace wb
