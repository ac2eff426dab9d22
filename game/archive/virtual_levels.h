#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "game/archive/archive_problems.h"
#include "game/archive/archive_virtual_level_order.h"
#include "game/archive/archive_virtual_level_status.h"
#include "game/archive/level_template_count.h"
#include "game/archive/random_generator.h"

namespace wb {

// Decides which level template is played next, free of any engine type.
//
// First every template of "Levels" once in numeric order, then, after the last
// one, all of them again in a freshly shuffled order, for ever. Every level
// played counts as one more virtual level. With bonus levels on, a template of
// "BonusLevels" follows every few cleared normal levels. Progress lives in the
// files "abdata_vl01" (play order) and "abdata_vl02" (status).
//
// Three numbers identify a level: the real level index (0-based template
// number; real index i is "Level" i+1), the index in order (position in the
// play order) and the virtual level index (count of levels played, only grows).
class VirtualLevels {
public:
    enum class LevelType : std::int32_t { None = -1, LevelNormal = 0, LevelBonus = 1 };

    // Fixed when the object is constructed; the defaults are the game's.
    struct Settings {
        // Developer switch: start at the given level instead of the saved progress.
        bool _isDebugTestLevel = false;
        LevelType _testPlayingLevelType = LevelType::LevelNormal;
        std::int32_t _testRealLevelIndex = 0;
        std::int32_t _testBonusRealLevelIndex = 0;
        // While false no bonus level is ever played.
        bool _UseBonusLevel = false;
        // Lowest real levels left out of the shuffled replay order.
        std::int32_t _EXCLUDING_LEVEL_COUNT_WHEN_LEVEL_REUSING = 0;
        // Normal levels to clear before a bonus level.
        std::int32_t _BONUS_LEVEL_PERIOD_ = 4;
    };

    static constexpr std::string_view FILENAME_VIRTUAL_LEVEL_ORDER = "abdata_vl01";
    static constexpr std::string_view FILENAME_VIRTUAL_LEVEL_STATUS = "abdata_vl02";

    // `dataFolder` is the private data folder (an empty one is rejected and
    // progress then lives in memory only); `templateExists` tells whether a
    // level template can be loaded. Uses the game's settings and the
    // process-wide random generator.
    // `report` hears of damaged files and failed saves.
    VirtualLevels(std::filesystem::path dataFolder, TemplateExists templateExists,
                  ArchiveReport report = nullptr);
    // As above with other settings and a generator of its own for the replay
    // shuffles, which must outlive this object.
    VirtualLevels(std::filesystem::path dataFolder, TemplateExists templateExists, Settings settings,
                  RandomGenerator& random, ArchiveReport report = nullptr);

    // Counts the templates, loads both files (a damaged one from its previous
    // copy when it can, reported once) and keeps the stored order when it
    // still fits the templates, otherwise rebuilds it (writing both files).
    // Returns false when the data folder was rejected.
    bool Initialize();

    // Resource path of the level to play, such as "Levels/Level11" or
    // "BonusLevels/Level1"; empty when there is none.
    std::string GetPathOfCurrentPlayingLevel() const;
    std::int32_t GetCurrentPlayingLevelIndexInOrder() const;
    // The real level index at a position of the order, or -1 outside it.
    std::int32_t GetRealLevelIndexForIndexInOrder(std::int32_t indexOfOrder) const;
    // As above; false (and -1) when the position is outside the order.
    bool IndexOrderToRealLevelIndex(std::int32_t indexInOrder, std::int32_t& realLevelIndex) const;
    std::int32_t GetCurrentVirtualLevelIndex() const { return currentPlayingVirtualLevelIndex; }
    std::int32_t GetLastClearedVirtualLevelIndex() const;
    std::int32_t GetLastClearedRealLevelIndex() const;

    // Records the current level as cleared and saves the status.
    void NotifyCurrentLevelCleared();
    // Goes on to the next level (or a bonus level), rebuilding the order when
    // it is used up.
    void MoveToNextVirtualLevel();

    // Clears the order and saves it.
    void Cleanup();
    // Clears and saves both files: a full progress reset.
    void CleanupForEaseUserData();

    LevelType CurrentPlayingLevelType() const { return _currentPlayingLevelType; }
    std::int32_t CurrentBonusRealLevelIndex() const { return _currentBonusRealLevelIndex; }
    std::int32_t TotalBonusLevelCount() const { return _totalBonusLevelCount; }
    const ArchiveVirtualLevelOrder& Order() const { return _archiveVirtualLevelOrder; }
    const ArchiveVirtualLevelStatus& Status() const { return _archiveVirtualLevelStatus; }

    // Swaps used to shuffle a replay order of n templates.
    static std::int32_t ReplayShuffleCount(std::int32_t n);

private:
    bool _IsStoredOrderUsable(std::int32_t totalRealLevelCount) const;
    void _RebuildRealLevelIndexOrder(std::int32_t totalRealLevelCount);
    void _AdvanceInOrder();
    bool _BonusLevelsAvailable() const;
    std::int32_t _NextBonusRealLevelIndex() const;
    bool _SaveOrder();
    bool _SaveStatus();

    std::filesystem::path _dataFolder;
    TemplateExists _templateExists;
    Settings _settings;
    RandomGenerator& _random;
    ArchiveProblems _problems;

    ArchiveVirtualLevelOrder _archiveVirtualLevelOrder;
    ArchiveVirtualLevelStatus _archiveVirtualLevelStatus;
    std::filesystem::path _pathVirtualLevelOrder;
    std::filesystem::path _pathVirtualLevelStatus;

    std::int32_t currentPlayingVirtualLevelIndex = 0;
    LevelType _currentPlayingLevelType = LevelType::LevelNormal;
    std::int32_t _currentBonusRealLevelIndex = -1;
    std::int32_t _totalBonusLevelCount = 0;
    // Level templates found at start-up; every rebuilt order is made of them.
    std::int32_t _totalRealLevelCount = 0;
};

}  // namespace wb
