/*
 * Stores the settings record as a fixed run of fields. _OnSave writes them in exactly the order
 * _OnLoad reads them, and nothing in the data names a field, so the two must change together.
 */
#include "game/archive/archive_option.h"

namespace wb {

ArchiveOption::ArchiveOption() : ArchiveOption(ArchiveDate::UtcNow()) {}

ArchiveOption::ArchiveOption(ArchiveDate firstInstallationDate)
    : _firstInstallationDate(firstInstallationDate) {}

void ArchiveOption::_OnClear() {
    _sfx = true;
    _vibration = true;
}

// The && chain stops at the first failed read, leaving that field and the later ones at their
// previous values. After the header come 4 + 1 + 1 + 8 + 1 + 20 = 35 bytes.
bool ArchiveOption::_OnLoad(ArchiveReader& r) {
    return _ReadHeader(r, _signature, _version) && r.ReadInt32(_currentTheme) && r.ReadBool(_sfx) &&
           r.ReadBool(_vibration) && r.ReadDate(_firstInstallationDate) &&
           r.ReadBool(_showHandTrailOnPlaying) && r.ReadInt32(_reserved1) && r.ReadInt32(_reserved2) &&
           r.ReadInt32(_reserved3) && r.ReadInt32(_reserved4) && r.ReadInt32(_reserved5);
}

bool ArchiveOption::_OnSave(ArchiveWriter& w) const {
    _WriteHeader(w, _signature, _version);
    w.WriteInt32(_currentTheme);
    w.WriteBool(_sfx);
    w.WriteBool(_vibration);
    w.WriteDate(_firstInstallationDate);
    w.WriteBool(_showHandTrailOnPlaying);
    w.WriteInt32(_reserved1);
    w.WriteInt32(_reserved2);
    w.WriteInt32(_reserved3);
    w.WriteInt32(_reserved4);
    w.WriteInt32(_reserved5);
    return true;
}

}  // namespace wb
