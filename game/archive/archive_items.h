#pragma once

#include <cstdint>

#include "game/archive/file_archive_base.h"

namespace wb {

// The player's coins and the woodturning chisel last chosen (file "abdata2",
// 37 bytes). Owners change the fields and save.
class ArchiveItems final : public FileArchiveBase {
public:
    // Woodturning chisel types as stored in chiselType: None = 0, Chisel1 = 1 to Chisel4 = 4.
    static constexpr std::int32_t ChiselTypeChisel1 = 1;

    bool reservedFlag = false;  // kept as read and written back
    std::int32_t coins = 0;
    std::int32_t chiselType = ChiselTypeChisel1;
    std::int32_t reserved1 = 0;
    std::int32_t reserved2 = 0;
    std::int32_t reserved3 = 0;
    std::int32_t reserved4 = 0;
    std::int32_t reserved5 = 0;

protected:
    // Resets the flag, the coins and the chisel; the reserved values stay.
    void _OnClear() override;
    bool _OnLoad(ArchiveReader& r) override;
    bool _OnSave(ArchiveWriter& w) const override;

private:
    static constexpr std::int32_t _signature = 0x423F34DB;
    static constexpr std::int32_t _version = 1;
};

}  // namespace wb
