#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>

#include "game/archive/archive_date.h"

namespace wb {

// Reads the little-endian primitives of a save record from a stream.
//
// Every read either succeeds and stores its value, or fails and leaves its
// output untouched. The first failure (end of data, a damaged length or count,
// a stream error) is sticky: every later read fails too, so a record loader can
// chain reads with && and keep the fields read before the failure.
//
// The reader knows how many bytes it may still consume, so a damaged length or
// count is rejected before anything is allocated for it.
class ArchiveReader {
public:
    // Reads at most `available` bytes from `in`.
    ArchiveReader(std::istream& in, std::uint64_t available);
    // Reads what is left of a seekable stream (file or string stream); a stream
    // that cannot be measured gives a reader whose every read fails.
    explicit ArchiveReader(std::istream& in);

    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;

    bool ReadInt32(std::int32_t& out);
    bool ReadInt64(std::int64_t& out);
    // Any non-zero byte reads as true.
    bool ReadBool(bool& out);
    bool ReadDouble(double& out);
    // A 7-bit variable-length byte count (at most 5 bytes, at most INT32_MAX)
    // followed by that many UTF-8 bytes, kept as they are.
    bool ReadText(std::string& out);
    bool ReadDate(ArchiveDate& out);
    // The int32 entry count of a list or map whose entries take at least
    // `minEntryBytes` each; negative counts and counts that cannot fit in the
    // bytes left fail.
    bool ReadCount(std::int32_t& out, std::size_t minEntryBytes);

    bool Failed() const { return _failed; }
    std::uint64_t Remaining() const { return _remaining; }

private:
    bool _ReadBytes(void* destination, std::size_t count);
    bool _Fail();

    std::istream& _in;
    std::uint64_t _remaining = 0;
    bool _failed = false;
};

}  // namespace wb
