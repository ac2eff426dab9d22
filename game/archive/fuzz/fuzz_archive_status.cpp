/*
 * Runs each fuzzer input through the shared round-trip check for ArchiveStatus.
 */
#include "game/archive/archive_status.h"
#include "game/archive/fuzz/fuzz_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return wb::FuzzArchiveLoad<wb::ArchiveStatus>(data, size);
}
