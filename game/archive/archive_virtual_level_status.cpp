/*
 * Resets, loads and saves the level progress record. Loading checks the range of the five progress
 * fields and accepts any value in the reserved ones. Both directions use the same fixed field
 * order.
 */
#include "game/archive/archive_virtual_level_status.h"

namespace wb {

// -1 stands for "none cleared yet", since 0 is a valid level index; the position and the clear
// count start at 0.
void ArchiveVirtualLevelStatus::_OnClear() {
    lastClearedRealLevelIndex = -1;
    lastClearedVirtualLevelIndex = -1;
    currentIndexInLevelOrder = 0;
    lastClearedBonusRealLevelIndex = -1;
    levelClearCountAfterLastBonusLevel = 0;
}

namespace {

// Reads a level index or count that a player can reach: from `lowest` to
// MaxReachableLevel. Anything else is damage, not progress.
bool ReadReachable(ArchiveReader& r, std::int32_t& out, std::int32_t lowest) {
    std::int32_t value = 0;
    if (!r.ReadInt32(value)) return false;
    out = value;
    // Both limits are inclusive: with a lowest value of -1, -1 and 10,000,000 pass, while -2 and
    // 10,000,001 end the load.
    return value >= lowest && value <= ArchiveVirtualLevelStatus::MaxReachableLevel;
}

}  // namespace

bool ArchiveVirtualLevelStatus::_OnLoad(ArchiveReader& r) {
    // Last-cleared indices may be -1, but the position and the clear count may not, hence the two
    // different lower limits.
    return _ReadHeader(r, SIGNATURE, VERSION) && ReadReachable(r, lastClearedRealLevelIndex, -1) &&
           ReadReachable(r, lastClearedVirtualLevelIndex, -1) &&
           ReadReachable(r, currentIndexInLevelOrder, 0) &&
           ReadReachable(r, lastClearedBonusRealLevelIndex, -1) &&
           ReadReachable(r, levelClearCountAfterLastBonusLevel, 0) && r.ReadInt32(reserved1) &&
           r.ReadInt32(reserved2) && r.ReadInt32(reserved3);
}

bool ArchiveVirtualLevelStatus::_OnSave(ArchiveWriter& w) const {
    _WriteHeader(w, SIGNATURE, VERSION);
    for (std::int32_t value : {lastClearedRealLevelIndex, lastClearedVirtualLevelIndex,
                               currentIndexInLevelOrder, lastClearedBonusRealLevelIndex,
                               levelClearCountAfterLastBonusLevel, reserved1, reserved2, reserved3}) {
        w.WriteInt32(value);
    }
    return true;
}

}  // namespace wb
