/*
 * Encodes save record fields so that ArchiveReader can decode them on any host. Integers, doubles,
 * dates and counts pass through one little-endian routine, and texts add their raw bytes after a
 * length. The write methods return nothing, so the caller must check Ok() once the record is
 * written.
 */
#include "game/archive/archive_writer.h"

#include <bit>
#include <limits>

namespace wb {

namespace {
constexpr std::size_t kMaxInt32 = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
}

// Emits the lowest byte first: 300 in four bytes becomes 2C 01 00 00. byteCount must not exceed
// the 8-byte buffer.
void ArchiveWriter::_WriteLittleEndian(std::uint64_t value, std::size_t byteCount) {
    char bytes[8];
    for (std::size_t i = 0; i < byteCount; ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFFu);
    _out.write(bytes, static_cast<std::streamsize>(byteCount));
}

void ArchiveWriter::WriteInt32(std::int32_t value) {
    _WriteLittleEndian(static_cast<std::uint32_t>(value), 4);
}

void ArchiveWriter::WriteInt64(std::int64_t value) {
    _WriteLittleEndian(static_cast<std::uint64_t>(value), 8);
}

void ArchiveWriter::WriteBool(bool value) {
    _WriteLittleEndian(value ? 1u : 0u, 1);
}

void ArchiveWriter::WriteDouble(double value) {
    _WriteLittleEndian(std::bit_cast<std::uint64_t>(value), 8);
}

void ArchiveWriter::WriteText(std::string_view utf8) {
    // Nothing is written for a refused text, and later writes still reach the stream, so the
    // output is unusable once the flag is set.
    if (utf8.size() > kMaxInt32) {
        _failed = true;
        return;
    }
    std::uint32_t length = static_cast<std::uint32_t>(utf8.size());
    // Every byte but the last carries the top bit: 300 becomes AC, then 02. Lengths below 128 take
    // a single byte.
    while (length >= 0x80u) {
        _WriteLittleEndian((length & 0x7Fu) | 0x80u, 1);
        length >>= 7;
    }
    _WriteLittleEndian(length, 1);
    _out.write(utf8.data(), static_cast<std::streamsize>(utf8.size()));
}

void ArchiveWriter::WriteDate(ArchiveDate value) {
    WriteInt64(value.ToBinary());
}

void ArchiveWriter::WriteCount(std::size_t count) {
    if (count > kMaxInt32) {
        _failed = true;
        return;
    }
    WriteInt32(static_cast<std::int32_t>(count));
}

}  // namespace wb
