#pragma once

#include <cstdint>
#include <vector>

#include "game/archive/file_archive_base.h"

namespace wb {

// The play order of the levels (file "abdata_vl01"): the number of level
// templates it was built for and the real level indices in play order.
class ArchiveVirtualLevelOrder final : public FileArchiveBase {
public:
    static constexpr std::int32_t SIGNATURE = 0x4829CA3A;
    static constexpr std::int32_t VERSION = 1;

    std::int32_t totalUsedRealLevelCount = 0;
    std::vector<std::int32_t> realLevelIndexOrder;

protected:
    // Empties the order and forgets the template count.
    void _OnClear() override;
    bool _OnLoad(ArchiveReader& r) override;
    bool _OnSave(ArchiveWriter& w) const override;
};

}  // namespace wb
