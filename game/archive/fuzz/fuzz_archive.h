#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "game/archive/archive_reader.h"
#include "game/archive/archive_writer.h"

namespace wb {

// Writes a record into bytes; aborts when the record refuses to be written.
template <class Archive>
std::string SaveToBytes(Archive& archive) {
    std::ostringstream out(std::ios::binary);
    ArchiveWriter writer(out);
    if (!archive.Save(writer)) std::abort();
    return std::move(out).str();
}

// Loads a record from arbitrary bytes. Whatever the bytes, loading must not
// crash, leak or read out of bounds; a record that loads must write itself
// back in no more bytes than it read, and those bytes must load again and
// write back unchanged.
template <class Archive>
int FuzzArchiveLoad(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size), std::ios::binary);
    ArchiveReader reader(in);
    Archive archive;
    if (!archive.Load(reader)) return 0;

    const std::string saved = SaveToBytes(archive);
    if (saved.size() > size - reader.Remaining()) std::abort();

    std::istringstream again(saved, std::ios::binary);
    ArchiveReader againReader(again);
    Archive reloaded;
    if (!reloaded.Load(againReader) || againReader.Remaining() != 0) std::abort();
    if (SaveToBytes(reloaded) != saved) std::abort();
    return 0;
}

}  // namespace wb
