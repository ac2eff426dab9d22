#include "game/archive/archive_virtual_level_status.h"

namespace wb {

void ArchiveVirtualLevelStatus::_OnClear() {
    lastClearedRealLevelIndex = -1;
    lastClearedVirtualLevelIndex = -1;
    currentIndexInLevelOrder = 0;
    lastClearedBonusRealLevelIndex = -1;
    levelClearCountAfterLastBonusLevel = 0;
}

bool ArchiveVirtualLevelStatus::_OnLoad(ArchiveReader& r) {
    return _ReadHeader(r, SIGNATURE, VERSION) && r.ReadInt32(lastClearedRealLevelIndex) &&
           r.ReadInt32(lastClearedVirtualLevelIndex) && r.ReadInt32(currentIndexInLevelOrder) &&
           r.ReadInt32(lastClearedBonusRealLevelIndex) && r.ReadInt32(levelClearCountAfterLastBonusLevel) &&
           r.ReadInt32(reserved1) && r.ReadInt32(reserved2) && r.ReadInt32(reserved3);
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
