/*
 * Decodes save record fields from a stream under a byte budget. The fixed-size reads, and the
 * length and body of a text, go through _ReadBytes, which checks the budget, reads and then lowers
 * it. Failures end in _Fail, which sets the sticky flag and empties the budget. Dates and counts
 * are decoded as integers first and then checked for meaning.
 */
#include "game/archive/archive_reader.h"

#include <bit>
#include <cstring>
#include <limits>

namespace wb {

namespace {

// Byte i supplies bits 8*i and up, so 2C 01 00 00 gives 0x2C + 0x100 = 300 on any host. Each byte
// is widened before the shift because shifting a plain int by 32 or more is undefined. count must
// be at most 8.
std::uint64_t LittleEndianValue(const unsigned char* bytes, std::size_t count) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < count; ++i) value |= std::uint64_t{bytes[i]} << (8 * i);
    return value;
}

// Bytes left in a seekable stream, or nothing when it cannot be measured.
bool MeasureRemaining(std::istream& in, std::uint64_t& remaining) {
    // Seeks to the end and back, so the caller's read position is kept and just the bytes after it
    // are counted.
    const std::istream::pos_type start = in.tellg();
    if (start == std::istream::pos_type(-1)) return false;
    in.seekg(0, std::ios::end);
    const std::istream::pos_type end = in.tellg();
    in.seekg(start);
    if (end == std::istream::pos_type(-1) || !in || end < start) {
        // Clears the error flags so that a failed measurement does not leave the stream itself in
        // a failed state.
        in.clear();
        return false;
    }
    remaining = static_cast<std::uint64_t>(end - start);
    return true;
}

}  // namespace

ArchiveReader::ArchiveReader(std::istream& in, std::uint64_t available) : _in(in), _remaining(available) {}

ArchiveReader::ArchiveReader(std::istream& in) : _in(in) {
    if (!MeasureRemaining(in, _remaining)) _Fail();
}

// Returns false so that callers can fail and return in one statement.
bool ArchiveReader::_Fail() {
    _failed = true;
    _remaining = 0;
    return false;
}

bool ArchiveReader::_ReadBytes(void* destination, std::size_t count) {
    // The budget is tested before the stream is touched, so a read that is too long consumes
    // nothing.
    if (_failed || count > _remaining) return _Fail();
    _in.read(static_cast<char*>(destination), static_cast<std::streamsize>(count));
    // The stream can end before the promised budget does; a short read counts as a failure even if
    // some bytes arrived.
    if (static_cast<std::size_t>(_in.gcount()) != count) return _Fail();
    _remaining -= count;
    return true;
}

bool ArchiveReader::ReadInt32(std::int32_t& out) {
    unsigned char bytes[4];
    if (!_ReadBytes(bytes, sizeof bytes)) return false;
    out = static_cast<std::int32_t>(static_cast<std::uint32_t>(LittleEndianValue(bytes, 4)));
    return true;
}

bool ArchiveReader::ReadInt64(std::int64_t& out) {
    unsigned char bytes[8];
    if (!_ReadBytes(bytes, sizeof bytes)) return false;
    out = static_cast<std::int64_t>(LittleEndianValue(bytes, 8));
    return true;
}

bool ArchiveReader::ReadBool(bool& out) {
    unsigned char byte = 0;
    if (!_ReadBytes(&byte, 1)) return false;
    out = byte != 0;
    return true;
}

bool ArchiveReader::ReadDouble(double& out) {
    unsigned char bytes[8];
    if (!_ReadBytes(bytes, sizeof bytes)) return false;
    out = std::bit_cast<double>(LittleEndianValue(bytes, 8));
    return true;
}

bool ArchiveReader::ReadText(std::string& out) {
    // Seven bits per byte, least significant group first; five bytes carry all
    // 32 bits, so a sixth byte (or bits above 31) means the length is damaged.
    std::uint64_t length = 0;
    for (int i = 0;; ++i) {
        if (i == 5) return _Fail();
        unsigned char byte = 0;
        if (!_ReadBytes(&byte, 1)) return false;
        // The low seven bits are data and the top bit says another byte follows. AC 02 gives 0x2C
        // + (2 << 7) = 44 + 256 = 300.
        length |= std::uint64_t{byte & 0x7Fu} << (7 * i);
        if ((byte & 0x80u) == 0) break;
    }
    if (length > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()) ||
        length > _remaining) {
        return _Fail();
    }
    // Filled in a local string and moved out at the end, so a failed body read leaves out
    // unchanged.
    std::string text(static_cast<std::size_t>(length), '\0');
    if (!_ReadBytes(text.data(), text.size())) return false;
    out = std::move(text);
    return true;
}

bool ArchiveReader::ReadDate(ArchiveDate& out) {
    std::int64_t value = 0;
    if (!ReadInt64(value)) return false;
    // The eight bytes are already consumed here, but a value that is no valid date still fails the
    // whole reader.
    if (!ArchiveDate::FromBinary(value, out)) return _Fail();
    return true;
}

bool ArchiveReader::ReadCount(std::int32_t& out, std::size_t minEntryBytes) {
    std::int32_t count = 0;
    if (!ReadInt32(count)) return false;
    if (count < 0) return _Fail();
    // Dividing the budget avoids an overflow that multiplying the count could cause. With 20 bytes
    // left and 8 per entry, 20 / 8 allows two entries and a count of 3 fails. A minimum of 0 skips
    // this test.
    if (minEntryBytes > 0 && static_cast<std::uint64_t>(count) > _remaining / minEntryBytes) return _Fail();
    out = count;
    return true;
}

}  // namespace wb
