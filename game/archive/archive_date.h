#pragma once

#include <chrono>
#include <cstdint>

namespace wb {

// A stored point in time: 100 ns ticks since 0001-01-01 00:00:00 in bits 0 to 61
// and the kind of time in bits 62 and 63. The raw 64 bits are kept as read, so a
// record written back holds exactly the value it loaded.
class ArchiveDate {
public:
    enum class Kind : std::uint8_t { Unspecified = 0, Universal = 1 };

    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    // Ticks from 0001-01-01 to 1970-01-01.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
    // Ticks of 9999-12-31 23:59:59.9999999, the last representable moment.
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

    constexpr ArchiveDate() = default;
    constexpr ArchiveDate(std::int64_t ticks, Kind kind)
        : _bits(static_cast<std::uint64_t>(ticks) | (static_cast<std::uint64_t>(kind) << 62)) {}

    // Universal time now.
    static ArchiveDate UtcNow();
    // Universal time of a system clock reading.
    static ArchiveDate FromSystemTime(std::chrono::system_clock::time_point time);

    // The 64-bit value as stored on disk. FromBinary rejects tick counts past
    // the last representable moment.
    static bool FromBinary(std::int64_t value, ArchiveDate& out);
    constexpr std::int64_t ToBinary() const { return static_cast<std::int64_t>(_bits); }

    constexpr std::int64_t Ticks() const { return static_cast<std::int64_t>(_bits & TickMask); }
    // 0 = unspecified, 1 = universal; 2 and 3 are kept as read.
    constexpr unsigned KindBits() const { return static_cast<unsigned>(_bits >> 62); }

    friend constexpr bool operator==(const ArchiveDate&, const ArchiveDate&) = default;

private:
    static constexpr std::uint64_t TickMask = (std::uint64_t{1} << 62) - 1;
    std::uint64_t _bits = 0;
};

}  // namespace wb
