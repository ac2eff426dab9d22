/*
 * Builds ArchiveDate values from clock readings and from stored 64-bit values.
 */
#include "game/archive/archive_date.h"

namespace wb {

ArchiveDate ArchiveDate::UtcNow() {
    return FromSystemTime(std::chrono::system_clock::now());
}

ArchiveDate ArchiveDate::FromSystemTime(std::chrono::system_clock::time_point time) {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, TicksPerSecond>>;
    const std::int64_t sinceUnix = std::chrono::duration_cast<Ticks>(time.time_since_epoch()).count();
    return ArchiveDate(UnixEpochTicks + sinceUnix, Kind::Universal);
}

bool ArchiveDate::FromBinary(std::int64_t value, ArchiveDate& out) {
    ArchiveDate date;
    date._bits = static_cast<std::uint64_t>(value);
    // Ticks() masks off the kind bits, so a value of kind 1 is judged by its tick count alone; out
    // is untouched on failure.
    if (date.Ticks() > MaxTicks) return false;
    out = date;
    return true;
}

}  // namespace wb
