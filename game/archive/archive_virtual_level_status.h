#pragma once

#include <cstdint>

#include "game/archive/file_archive_base.h"

namespace wb {

// Progress through the levels (file "abdata_vl02", 40 bytes).
class ArchiveVirtualLevelStatus final : public FileArchiveBase {
public:
    static constexpr std::int32_t SIGNATURE = 0x329DE4F1;
    static constexpr std::int32_t VERSION = 1;
    // No player clears ten million levels: a stored index or count beyond
    // this (or below -1) is a damaged file, and loading it fails.
    static constexpr std::int32_t MaxReachableLevel = 10'000'000;

    std::int32_t lastClearedRealLevelIndex = -1;     // highest real level index ever cleared
    std::int32_t lastClearedVirtualLevelIndex = -1;  // virtual index of the last cleared normal level
    std::int32_t currentIndexInLevelOrder = 0;       // position of the current level in the play order
    std::int32_t lastClearedBonusRealLevelIndex = -1;
    std::int32_t levelClearCountAfterLastBonusLevel = 0;  // normal levels cleared since the last bonus level
    std::int32_t reserved1 = 0;
    std::int32_t reserved2 = 0;
    std::int32_t reserved3 = 0;

protected:
    // Restores the five progress fields; the reserved values stay.
    void _OnClear() override;
    bool _OnLoad(ArchiveReader& r) override;
    bool _OnSave(ArchiveWriter& w) const override;
};

}  // namespace wb
