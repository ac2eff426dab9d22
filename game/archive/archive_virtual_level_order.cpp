/*
 * Saves and loads the play order as a template count followed by a counted list of level indices.
 */
#include "game/archive/archive_virtual_level_order.h"

namespace wb {

namespace {

// The list is read whole or not at all.
bool ReadOrder(ArchiveReader& r, std::vector<std::int32_t>& out) {
    std::int32_t count = 0;
    if (!r.ReadCount(count, 4)) return false;
    // Sizing the vector up front is reasonable because ReadCount has already checked that four
    // bytes per entry are left in the data.
    std::vector<std::int32_t> read(static_cast<std::size_t>(count));
    for (std::int32_t& index : read) {
        if (!r.ReadInt32(index)) return false;
    }
    out = std::move(read);
    return true;
}

}  // namespace

void ArchiveVirtualLevelOrder::_OnClear() {
    realLevelIndexOrder.clear();
    totalUsedRealLevelCount = 0;
}

// The template count is stored before the list is read, so a damaged list leaves the new count
// beside the previous order.
bool ArchiveVirtualLevelOrder::_OnLoad(ArchiveReader& r) {
    return _ReadHeader(r, SIGNATURE, VERSION) && r.ReadInt32(totalUsedRealLevelCount) &&
           ReadOrder(r, realLevelIndexOrder);
}

// Three levels give 4 + 4 + 3 * 4 = 20 bytes after the header.
bool ArchiveVirtualLevelOrder::_OnSave(ArchiveWriter& w) const {
    _WriteHeader(w, SIGNATURE, VERSION);
    w.WriteInt32(totalUsedRealLevelCount);
    w.WriteCount(realLevelIndexOrder.size());
    for (std::int32_t index : realLevelIndexOrder) w.WriteInt32(index);
    return true;
}

}  // namespace wb
