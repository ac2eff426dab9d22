/*
 * Runs each fuzzer input through the shared round-trip check for ArchiveOption.
 */
#include "game/archive/archive_option.h"
#include "game/archive/fuzz/fuzz_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return wb::FuzzArchiveLoad<wb::ArchiveOption>(data, size);
}
