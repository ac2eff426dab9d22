#pragma once

#include <cstdint>

#include "game/archive/archive_date.h"
#include "game/archive/file_archive_base.h"

namespace wb {

// The player's settings (file "abdata1", 43 bytes): theme, sound and haptics
// switches, the first start of the game and the hand-trail switch.
class ArchiveOption final : public FileArchiveBase {
public:
    static constexpr std::int32_t ThemeDefault = 0;

    // The first installation date is the universal time of construction,
    // or the date given.
    ArchiveOption();
    explicit ArchiveOption(ArchiveDate firstInstallationDate);

    std::int32_t currentTheme() const { return _currentTheme; }
    void SetCurrentTheme(std::int32_t value) { _currentTheme = value; }
    bool Sfx() const { return _sfx; }
    void SetSfx(bool value) { _sfx = value; }
    bool Vibration() const { return _vibration; }
    void SetVibration(bool value) { _vibration = value; }
    bool ShowHandTrailOnPlaying() const { return _showHandTrailOnPlaying; }
    void SetShowHandTrailOnPlaying(bool value) { _showHandTrailOnPlaying = value; }
    ArchiveDate FirstInstallationDate() const { return _firstInstallationDate; }

protected:
    // Turns sound and haptics back on; nothing else changes.
    void _OnClear() override;
    bool _OnLoad(ArchiveReader& r) override;
    bool _OnSave(ArchiveWriter& w) const override;

private:
    static constexpr std::int32_t _signature = 0x1DC53F3E;
    static constexpr std::int32_t _version = 1;

    std::int32_t _currentTheme = ThemeDefault;
    bool _sfx = true;
    bool _vibration = true;
    ArchiveDate _firstInstallationDate;
    bool _showHandTrailOnPlaying = false;
    std::int32_t _reserved1 = 0;
    std::int32_t _reserved2 = 0;
    std::int32_t _reserved3 = 0;
    std::int32_t _reserved4 = 0;
    std::int32_t _reserved5 = 0;
};

}  // namespace wb
