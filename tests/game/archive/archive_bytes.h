/*
 * Gives the archive tests their bytes: expected contents built by hand, files read and written
 * whole, and records saved to or loaded from memory. ByteBuilder and Hex make the expected side
 * without the archive code, while SavedBytes and LoadBytes run the real writer and reader over
 * string streams.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include "game/archive/archive_reader.h"
#include "game/archive/archive_writer.h"
#include "game/archive/file_archive_base.h"

namespace wb::test {

// Builds expected file contents field by field, written out independently of
// the archive writer so tests compare against the format itself.
class ByteBuilder {
public:
    ByteBuilder& Int32(std::int32_t value) { return _Little(static_cast<std::uint32_t>(value), 4); }
    ByteBuilder& Int64(std::int64_t value) { return _Little(static_cast<std::uint64_t>(value), 8); }
    ByteBuilder& Bool(bool value) { return Byte(value ? 1 : 0); }
    // Writes the bits of the number unchanged: 1.0 is 0x3FF0000000000000, so its last two bytes
    // are F0 3F.
    ByteBuilder& Double(double value) { return _Little(std::bit_cast<std::uint64_t>(value), 8); }
    ByteBuilder& Byte(std::uint8_t value) {
        _bytes.push_back(static_cast<char>(value));
        return *this;
    }
    // Length as 7-bit groups, least significant first, then the bytes.
    ByteBuilder& Text(std::string_view text) {
        std::uint32_t length = static_cast<std::uint32_t>(text.size());
        // The body runs at least once, so empty text still writes a length byte of 0. A length of
        // 200 gives the low group 0x48 with the top bit set, C8, and then 01.
        do {
            const std::uint8_t group = length & 0x7Fu;
            length >>= 7;
            Byte(length ? (group | 0x80u) : group);
        } while (length);
        _bytes.append(text);
        return *this;
    }
    ByteBuilder& Append(std::string_view bytes) {
        _bytes.append(bytes);
        return *this;
    }
    ByteBuilder& Zeros(std::size_t count) {
        _bytes.append(count, '\0');
        return *this;
    }
    // Refers into the builder, so copy the result when the builder is a temporary.
    const std::string& str() const { return _bytes; }

private:
    ByteBuilder& _Little(std::uint64_t value, int count) {
        // Lowest byte first; bits above count bytes are dropped.
        for (int i = 0; i < count; ++i) Byte(static_cast<std::uint8_t>(value >> (8 * i)));
        return *this;
    }
    std::string _bytes;
};

// Bytes from text such as "DB 34 3F 42".
inline std::string Hex(std::string_view text) {
    // Pairs are split at white space, so wider gaps may group the fields. A pair that does not
    // start as a hex number makes std::stoul throw.
    std::string bytes;
    std::istringstream in{std::string(text)};
    std::string pair;
    while (in >> pair) bytes.push_back(static_cast<char>(std::stoul(pair, nullptr, 16)));
    return bytes;
}

inline std::string ReadFileBytes(const std::filesystem::path& path) {
    // Binary mode keeps line ends as they are. A file that cannot be opened reads as an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The bytes a record writes.
inline std::string SavedBytes(FileArchiveBase& archive) {
    std::ostringstream out(std::ios::binary);
    ArchiveWriter writer(out);
    archive.Save(writer);
    return std::move(out).str();
}

// Loads a record from bytes in memory.
inline bool LoadBytes(FileArchiveBase& archive, const std::string& bytes) {
    std::istringstream in(bytes, std::ios::binary);
    ArchiveReader reader(in);
    return archive.Load(reader);
}

}  // namespace wb::test
