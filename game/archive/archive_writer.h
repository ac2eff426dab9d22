#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string_view>

#include "game/archive/archive_date.h"

namespace wb {

// Writes the little-endian primitives of a save record to a stream. A failed
// write (stream error, a text or count too large for its int32 field) is
// sticky and shows in Ok().
class ArchiveWriter {
public:
    explicit ArchiveWriter(std::ostream& out) : _out(out) {}

    ArchiveWriter(const ArchiveWriter&) = delete;
    ArchiveWriter& operator=(const ArchiveWriter&) = delete;

    void WriteInt32(std::int32_t value);
    void WriteInt64(std::int64_t value);
    // Writes 1 for true and 0 for false.
    void WriteBool(bool value);
    void WriteDouble(double value);
    // The byte count as a 7-bit variable-length integer, then the bytes.
    void WriteText(std::string_view utf8);
    void WriteDate(ArchiveDate value);
    // The int32 entry count of a list or map.
    void WriteCount(std::size_t count);

    bool Ok() const { return !_failed && static_cast<bool>(_out); }

private:
    void _WriteLittleEndian(std::uint64_t value, std::size_t byteCount);

    std::ostream& _out;
    bool _failed = false;
};

}  // namespace wb
