/*
 * Runs each fuzzer input through the shared load, save and reload check for
 * ArchiveVirtualLevelOrder.
 */
#include "game/archive/archive_virtual_level_order.h"
#include "game/archive/fuzz/fuzz_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return wb::FuzzArchiveLoad<wb::ArchiveVirtualLevelOrder>(data, size);
}
