#pragma once

#include <cstdint>
#include <string>

#include "game/archive/file_archive_base.h"
#include "game/archive/insertion_ordered_map.h"

namespace wb {

// Tutorial counters and the gift meter (file "abdata3"). The counters are
// stored in the order their keys were first added; none of the operations
// saves, owners save after changing the record.
class ArchiveStatus final : public FileArchiveBase {
public:
    using LevelCounts = InsertionOrderedMap<std::int32_t, std::int32_t>;
    using CallToActionCounts = InsertionOrderedMap<std::string, std::int32_t>;

    double CurrentGiftPercentage = 0.0;
    std::int32_t reserved1 = 0;
    std::int32_t reserved2 = 0;
    std::int32_t reserved3 = 0;
    std::int32_t reserved4 = 0;
    std::int32_t reserved5 = 0;
    std::int32_t reserved6 = 0;
    std::int32_t reserved7 = 0;
    std::int32_t reserved8 = 0;
    std::int32_t reserved9 = 0;
    std::int32_t reserved10 = 0;

    // How often the tutorial of a real level was shown; 0 when never.
    std::int32_t GetTutorialLevelShownCount(std::int32_t realLevelIndex) const;
    void AddTutorialLevelShownCount(std::int32_t realLevelIndex, std::int32_t count);

    // How often the call-to-action hint of a job was shown; 0 when never.
    std::int32_t GetTutorialShowCountForCTAJob(std::int32_t realLevelIndex, std::int32_t jobIndex) const;
    // Adds `newCount` (an increment) to the job's count.
    void AddTutorialShowCountForCTAJob(std::int32_t realLevelIndex, std::int32_t jobIndex,
                                       std::int32_t newCount);

    const LevelCounts& TutorialLevelShownCounts() const { return _tutorialLevelShownCount; }
    const CallToActionCounts& TutorialCTAShownCounts() const { return _tutorialCTAShownCount; }

protected:
    // Resets the gift meter and empties both counters; the reserved values stay.
    void _OnClear() override;
    bool _OnLoad(ArchiveReader& r) override;
    bool _OnSave(ArchiveWriter& w) const override;

private:
    static constexpr std::int32_t _signature = 0x32DE32F3;
    static constexpr std::int32_t _version = 1;

    // The key of a call-to-action counter: "12-3" for level 12, job 3.
    static std::string _ToKeyForTwoInt(std::int32_t a, std::int32_t b);

    LevelCounts _tutorialLevelShownCount;
    CallToActionCounts _tutorialCTAShownCount;
};

}  // namespace wb
