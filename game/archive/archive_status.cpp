/*
 * Keeps the gift value and two tutorial counters and converts them to and from the save record.
 * One counter is keyed by level, the other by a text made from level and job. Saving writes each
 * map as an entry count followed by its key and value pairs, and loading rebuilds it in a local
 * map before replacing the member. The load and save orders must match field for field.
 */
#include "game/archive/archive_status.h"

#include "game/archive/wrapping_int.h"

namespace wb {

namespace {

// A map is read whole or not at all, so a damaged file never leaves half of one.
bool ReadLevelCounts(ArchiveReader& r, ArchiveStatus::LevelCounts& out) {
    std::int32_t count = 0;
    // An entry is two int32 values, so 8 bytes is its exact size.
    if (!r.ReadCount(count, 8)) return false;
    ArchiveStatus::LevelCounts read;
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t key = 0;
        std::int32_t value = 0;
        if (!r.ReadInt32(key) || !r.ReadInt32(value)) return false;
        read.Set(key, value);
    }
    out = std::move(read);
    return true;
}

bool ReadCallToActionCounts(ArchiveReader& r, ArchiveStatus::CallToActionCounts& out) {
    std::int32_t count = 0;
    // The smallest entry is an empty key, which is one length byte, plus a 4-byte value: 5 bytes.
    // Longer keys are caught by ReadText as they are read.
    if (!r.ReadCount(count, 5)) return false;
    ArchiveStatus::CallToActionCounts read;
    for (std::int32_t i = 0; i < count; ++i) {
        std::string key;
        std::int32_t value = 0;
        if (!r.ReadText(key) || !r.ReadInt32(value)) return false;
        read.Set(key, value);
    }
    out = std::move(read);
    return true;
}

}  // namespace

// The text is stored in the save file, so changing its format would leave previously saved counts
// unreachable. The separator keeps pairs apart: 1 and 23 give "1-23", while 12 and 3 give "12-3".
std::string ArchiveStatus::_ToKeyForTwoInt(std::int32_t a, std::int32_t b) {
    return std::to_string(a) + "-" + std::to_string(b);
}

std::int32_t ArchiveStatus::GetTutorialLevelShownCount(std::int32_t realLevelIndex) const {
    // Find is used instead of the subscript so that asking about a level does not add an entry,
    // which would then be saved too.
    const std::int32_t* count = _tutorialLevelShownCount.Find(realLevelIndex);
    return count ? *count : 0;
}

void ArchiveStatus::AddTutorialLevelShownCount(std::int32_t realLevelIndex, std::int32_t count) {
    // The reference points into the map, so the assignment below updates the stored count
    // directly.
    std::int32_t& stored = _tutorialLevelShownCount[realLevelIndex];
    // A plain + on int32 would be undefined on overflow, so the sum goes through WrappingAdd.
    stored = WrappingAdd(stored, count);
}

std::int32_t ArchiveStatus::GetTutorialShowCountForCTAJob(std::int32_t realLevelIndex,
                                                          std::int32_t jobIndex) const {
    const std::int32_t* count = _tutorialCTAShownCount.Find(_ToKeyForTwoInt(realLevelIndex, jobIndex));
    return count ? *count : 0;
}

void ArchiveStatus::AddTutorialShowCountForCTAJob(std::int32_t realLevelIndex, std::int32_t jobIndex,
                                                  std::int32_t newCount) {
    // Getter and adder build the key with the same helper and the same argument order, level
    // first; swapping them in one place would split the counts.
    std::int32_t& stored = _tutorialCTAShownCount[_ToKeyForTwoInt(realLevelIndex, jobIndex)];
    stored = WrappingAdd(stored, newCount);
}

void ArchiveStatus::_OnClear() {
    CurrentGiftPercentage = 0.0;
    _tutorialLevelShownCount.Clear();
    _tutorialCTAShownCount.Clear();
}

// A failure keeps what was read before it: if the second map is damaged, the gift value and level
// counts are already loaded, while the second map and the reserved values stay as they were.
bool ArchiveStatus::_OnLoad(ArchiveReader& r) {
    return _ReadHeader(r, _signature, _version) && r.ReadDouble(CurrentGiftPercentage) &&
           ReadLevelCounts(r, _tutorialLevelShownCount) &&
           ReadCallToActionCounts(r, _tutorialCTAShownCount) && r.ReadInt32(reserved1) &&
           r.ReadInt32(reserved2) && r.ReadInt32(reserved3) && r.ReadInt32(reserved4) &&
           r.ReadInt32(reserved5) && r.ReadInt32(reserved6) && r.ReadInt32(reserved7) &&
           r.ReadInt32(reserved8) && r.ReadInt32(reserved9) && r.ReadInt32(reserved10);
}

// With both maps empty, 8 + 4 + 4 + 40 = 56 bytes follow the header.
bool ArchiveStatus::_OnSave(ArchiveWriter& w) const {
    _WriteHeader(w, _signature, _version);
    w.WriteDouble(CurrentGiftPercentage);
    w.WriteCount(_tutorialLevelShownCount.Size());
    for (const auto& [key, count] : _tutorialLevelShownCount) {
        w.WriteInt32(key);
        w.WriteInt32(count);
    }
    w.WriteCount(_tutorialCTAShownCount.Size());
    for (const auto& [key, count] : _tutorialCTAShownCount) {
        w.WriteText(key);
        w.WriteInt32(count);
    }
    // The reserved values are written in number order, matching the chain in _OnLoad.
    for (std::int32_t value : {reserved1, reserved2, reserved3, reserved4, reserved5, reserved6, reserved7,
                               reserved8, reserved9, reserved10}) {
        w.WriteInt32(value);
    }
    return true;
}

}  // namespace wb
