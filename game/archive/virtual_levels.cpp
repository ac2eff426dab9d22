/*
 * Chooses which level template is played and keeps the progress in two saved records, the play
 * order and the status. Initialize has to run first: it counts the templates, loads the records
 * and settles whether a normal or a bonus turn is due. Each turn then reads its path, reports the
 * clear with NotifyCurrentLevelCleared and calls MoveToNextVirtualLevel, in that sequence, because
 * the move decides on a bonus turn from the count the report has just changed. The position in the
 * status has meaning only for the order stored beside it, so a rebuild replaces and saves both.
 */
#include "game/archive/virtual_levels.h"

#include <algorithm>
#include <utility>

#include "game/archive/archive_generations.h"
#include "game/archive/archive_path.h"
#include "game/archive/data_folder.h"
#include "game/archive/util_shuffler.h"
#include "game/archive/wrapping_int.h"
#include "game/frame/define.h"

namespace wb {

VirtualLevels::VirtualLevels(std::filesystem::path dataFolder, TemplateExists templateExists,
                             ArchiveReport report)
    : VirtualLevels(std::move(dataFolder), std::move(templateExists), Settings{}, RandomGenerator::Instance(),
                    std::move(report)) {}

// Until Initialize runs, both file paths are empty and the template counts are 0, so a save
// attempted before then returns false without writing.
VirtualLevels::VirtualLevels(std::filesystem::path dataFolder, TemplateExists templateExists,
                             Settings settings, RandomGenerator& random, ArchiveReport report)
    : _dataFolder(std::move(dataFolder)),
      _templateExists(std::move(templateExists)),
      _settings(settings),
      _random(random),
      _problems(std::move(report)) {}

// The factor applies to the whole of n, so the count drops at each boundary: 100 templates give
// 500 swaps, 101 give 404. Zero or a negative n yields no swaps in ShuffleList.
std::int32_t VirtualLevels::ReplayShuffleCount(std::int32_t n) {
    if (n <= 100) return 5 * n;
    if (n <= 300) return 4 * n;
    if (n <= 600) return 3 * n;
    if (n <= 1000) return 2 * n;
    return n;
}

bool VirtualLevels::Initialize() {
    // The path is still empty, so this clears the order in memory only.
    _archiveVirtualLevelOrder.Cleanup();

    // Both counts are needed further down: this one to judge the stored order, the bonus one by
    // _BonusLevelsAvailable and _NextBonusRealLevelIndex.
    _totalRealLevelCount = CalculateMaxLevelInFolder(Define::FolderNameLevel, _templateExists);
    const std::int32_t totalRealLevelCount = _totalRealLevelCount;
    _totalBonusLevelCount = CalculateMaxLevelInFolder(Define::FolderNameBonusLevel, _templateExists);

    _pathVirtualLevelOrder = GetArchivePathForSavingFile(_dataFolder, FILENAME_VIRTUAL_LEVEL_ORDER);
    _pathVirtualLevelStatus = GetArchivePathForSavingFile(_dataFolder, FILENAME_VIRTUAL_LEVEL_STATUS);
    // An empty path marks a rejected folder. _SaveOrder and _SaveStatus test for it, so play
    // continues in memory.
    const bool folderAccepted = !_pathVirtualLevelOrder.empty();
    if (folderAccepted) EnsureDataFolder(_dataFolder);
    // Returns true when the record in memory may differ from the file under its own name, which
    // then has to be written again.
    const auto load = [this](FileArchiveBase& record, const std::filesystem::path& path) {
        const ArchiveRecovery recovery = LoadWithRecovery(record, path);
        if (!recovery.message.empty()) _problems.Say(recovery.message);
        return recovery.outcome == ArchiveRecovery::Outcome::RestoredFromBackup ||
               recovery.outcome == ArchiveRecovery::Outcome::Damaged;
    };
    const bool statusRestored = load(_archiveVirtualLevelStatus, _pathVirtualLevelStatus);
    const bool orderRestored = load(_archiveVirtualLevelOrder, _pathVirtualLevelOrder);

    // A reference, not a copy: the debug switch below changes the record, and the virtual index
    // computed after it must see those changes.
    const ArchiveVirtualLevelStatus& status = _archiveVirtualLevelStatus;
    // Resumes a bonus turn that was due when the game closed: with a period of 4 and a saved count
    // of 4, play starts on the bonus level.
    _currentPlayingLevelType =
        _BonusLevelsAvailable() && status.levelClearCountAfterLastBonusLevel >= _settings._BONUS_LEVEL_PERIOD_
            ? LevelType::LevelBonus
            : LevelType::LevelNormal;
    _currentBonusRealLevelIndex = _NextBonusRealLevelIndex();

    // The emptied order fails the check below, so it is rebuilt from the test level and both files
    // are overwritten. Test index 5 is stored as last cleared 4, and with 10 templates the new
    // order is 5 to 9.
    if (_settings._isDebugTestLevel) {
        _archiveVirtualLevelOrder.Cleanup();
        _archiveVirtualLevelStatus.Cleanup();
        _archiveVirtualLevelStatus.lastClearedRealLevelIndex = WrappingAdd(_settings._testRealLevelIndex, -1);
        _archiveVirtualLevelStatus.lastClearedVirtualLevelIndex =
            WrappingAdd(_settings._testRealLevelIndex, -1);
        _currentPlayingLevelType = _settings._testPlayingLevelType;
        _currentBonusRealLevelIndex = _settings._testBonusRealLevelIndex;
    }
    // After the switch, so the level shown and the one cleared next agree with the status.
    currentPlayingVirtualLevelIndex = WrappingAdd(status.lastClearedVirtualLevelIndex, 1);

    // The rebuild saves both records itself, so recovered ones need an explicit save only in the
    // other branch.
    if (!_IsStoredOrderUsable(totalRealLevelCount)) {
        _RebuildRealLevelIndexOrder(totalRealLevelCount);
    } else {
        // A restored or reset record goes back under the file's own name at once.
        if (statusRestored) _SaveStatus();
        if (orderRestored) _SaveOrder();
    }
    return folderAccepted;
}

bool VirtualLevels::_IsStoredOrderUsable(std::int32_t totalRealLevelCount) const {
    const auto& order = _archiveVirtualLevelOrder.realLevelIndexOrder;
    const std::int32_t position = _archiveVirtualLevelStatus.currentIndexInLevelOrder;
    // The position is checked along with the order because the two come from separate files and
    // may not match.
    if (order.empty() || position < 0 || static_cast<std::size_t>(position) >= order.size()) return false;
    // An update may have removed templates that a stored order still names.
    const bool entriesExist = std::all_of(order.begin(), order.end(), [&](std::int32_t realIndex) {
        return realIndex >= 0 && realIndex < totalRealLevelCount;
    });
    if (!entriesExist) return false;
    // Widened to 64 bits so that adding 1 to the largest stored index cannot overflow.
    const bool everyLevelCleared =
        static_cast<std::int64_t>(_archiveVirtualLevelStatus.lastClearedRealLevelIndex) + 1 >=
        totalRealLevelCount;
    // While levels remain uncleared, a changed template count forces a rebuild. With 10 levels
    // cleared (last index 9) and 12 templates now present, 10 >= 12 fails and 12 differs from 10,
    // so the new order becomes 10, 11. Once all are cleared, a replay order with valid entries is
    // kept whatever its recorded count.
    return everyLevelCleared || totalRealLevelCount == _archiveVirtualLevelOrder.totalUsedRealLevelCount;
}

void VirtualLevels::_RebuildRealLevelIndexOrder(std::int32_t totalRealLevelCount) {
    const std::int32_t n = std::max(totalRealLevelCount, 0);
    _archiveVirtualLevelOrder.Cleanup();
    auto& order = _archiveVirtualLevelOrder.realLevelIndexOrder;
    const std::int32_t lastCleared = _archiveVirtualLevelStatus.lastClearedRealLevelIndex;
    // With 10 templates and last cleared index 6, the order becomes 7, 8, 9. The bound also keeps
    // the addition of 1 from overflowing.
    if (lastCleared < n - 1) {
        // Some level was never cleared: play the rest in numeric order. A damaged
        // index below -1 still starts at the first template.
        for (std::int32_t realIndex = std::max(lastCleared + 1, 0); realIndex < n; ++realIndex) {
            order.push_back(realIndex);
        }
    } else {
        // Excluding 3 of 10 templates shuffles 3 to 9, still with the 50 swaps for all 10. An
        // exclusion of n or more gives an empty order, and a normal turn then has no path.
        const std::int32_t first = std::max(_settings._EXCLUDING_LEVEL_COUNT_WHEN_LEVEL_REUSING, 0);
        order = UtilShuffler::GetShuffledListInt(first, n - first, ReplayShuffleCount(n), _random);
    }
    // Recorded so that _IsStoredOrderUsable can notice a different template count at a later
    // start.
    _archiveVirtualLevelOrder.totalUsedRealLevelCount = n;
    _archiveVirtualLevelStatus.currentIndexInLevelOrder = 0;
    _SaveOrder();
    _SaveStatus();
}

bool VirtualLevels::IndexOrderToRealLevelIndex(std::int32_t indexInOrder,
                                               std::int32_t& realLevelIndex) const {
    const auto& order = _archiveVirtualLevelOrder.realLevelIndexOrder;
    if (indexInOrder < 0 || static_cast<std::size_t>(indexInOrder) >= order.size()) {
        // Written on failure too, which lets GetRealLevelIndexForIndexInOrder ignore the returned
        // bool.
        realLevelIndex = -1;
        return false;
    }
    realLevelIndex = order[static_cast<std::size_t>(indexInOrder)];
    return true;
}

std::int32_t VirtualLevels::GetRealLevelIndexForIndexInOrder(std::int32_t indexOfOrder) const {
    std::int32_t realLevelIndex = -1;
    IndexOrderToRealLevelIndex(indexOfOrder, realLevelIndex);
    return realLevelIndex;
}

std::int32_t VirtualLevels::GetCurrentPlayingLevelIndexInOrder() const {
    return _archiveVirtualLevelStatus.currentIndexInLevelOrder;
}

std::int32_t VirtualLevels::GetLastClearedVirtualLevelIndex() const {
    return _archiveVirtualLevelStatus.lastClearedVirtualLevelIndex;
}

std::int32_t VirtualLevels::GetLastClearedRealLevelIndex() const {
    return _archiveVirtualLevelStatus.lastClearedRealLevelIndex;
}

std::string VirtualLevels::GetPathOfCurrentPlayingLevel() const {
    switch (_currentPlayingLevelType) {
        case LevelType::LevelBonus:
            return LevelResourcePath(Define::FolderNameBonusLevel,
                                     WrappingAdd(_currentBonusRealLevelIndex, 1));
        case LevelType::LevelNormal: {
            std::int32_t realLevelIndex = -1;
            if (!IndexOrderToRealLevelIndex(_archiveVirtualLevelStatus.currentIndexInLevelOrder,
                                            realLevelIndex)) {
                return {};
            }
            // Plain addition is enough here: entries come from a rebuild or passed the range check
            // in Initialize, so they lie below the template count.
            return LevelResourcePath(Define::FolderNameLevel, realLevelIndex + 1);
        }
        default:
            return {};
    }
}

void VirtualLevels::NotifyCurrentLevelCleared() {
    ArchiveVirtualLevelStatus& status = _archiveVirtualLevelStatus;
    // Clearing a bonus level restarts the count towards the next one and leaves both last cleared
    // indices of the normal levels alone.
    if (_currentPlayingLevelType == LevelType::LevelBonus) {
        status.levelClearCountAfterLastBonusLevel = 0;
        status.lastClearedBonusRealLevelIndex = _currentBonusRealLevelIndex;
        _SaveStatus();
        return;
    }
    if (_currentPlayingLevelType != LevelType::LevelNormal) return;
    std::int32_t realLevelIndex = -1;
    if (!IndexOrderToRealLevelIndex(status.currentIndexInLevelOrder, realLevelIndex)) return;
    // Replays visit levels in mixed order, so the highest index is kept. If replaying level 3
    // lowered a stored 9 to 3, the next rebuild would treat 4 to 9 as uncleared and list them in
    // numeric order.
    status.lastClearedRealLevelIndex = std::max(status.lastClearedRealLevelIndex, realLevelIndex);
    status.lastClearedVirtualLevelIndex = currentPlayingVirtualLevelIndex;
    // Call this once per cleared level: a repeated call would count the same normal level twice
    // and bring the bonus turn forward.
    status.levelClearCountAfterLastBonusLevel = WrappingAdd(status.levelClearCountAfterLastBonusLevel, 1);
    _SaveStatus();
}

void VirtualLevels::MoveToNextVirtualLevel() {
    // Leaving a bonus turn advances the order, since entering it did not: the position still
    // points at the normal level before it.
    if (_currentPlayingLevelType == LevelType::LevelBonus || !_BonusLevelsAvailable()) {
        _AdvanceInOrder();
        _currentPlayingLevelType = LevelType::LevelNormal;
    } else if (_archiveVirtualLevelStatus.levelClearCountAfterLastBonusLevel <
               _settings._BONUS_LEVEL_PERIOD_) {
        _AdvanceInOrder();
    } else {
        // With a period of 4, the move after the fourth clear lands here. If the bonus level is
        // left uncleared, the count stays at 4 and the same bonus level returns after the next
        // normal one.
        _currentPlayingLevelType = LevelType::LevelBonus;
        _currentBonusRealLevelIndex = _NextBonusRealLevelIndex();
    }
    currentPlayingVirtualLevelIndex = WrappingAdd(currentPlayingVirtualLevelIndex, 1);
}

void VirtualLevels::_AdvanceInOrder() {
    const std::int64_t next =
        static_cast<std::int64_t>(_archiveVirtualLevelStatus.currentIndexInLevelOrder) + 1;
    // With 10 entries, position 9 gives next = 10 and leads to a rebuild. That yields a shuffled
    // replay if the last template was cleared, otherwise the levels after the highest cleared one.
    if (next >= 0 && next < static_cast<std::int64_t>(_archiveVirtualLevelOrder.realLevelIndexOrder.size())) {
        _archiveVirtualLevelStatus.currentIndexInLevelOrder = static_cast<std::int32_t>(next);
        _SaveStatus();
    } else {
        // The templates there are, not the count a stored order claims: a
        // damaged file would otherwise leave an order without levels.
        _RebuildRealLevelIndexOrder(_totalRealLevelCount);
    }
}

bool VirtualLevels::_BonusLevelsAvailable() const {
    // Without a bonus template there is nothing a bonus turn could play.
    return _settings._UseBonusLevel && _totalBonusLevelCount > 0;
}

std::int32_t VirtualLevels::_NextBonusRealLevelIndex() const {
    const std::int64_t next =
        static_cast<std::int64_t>(_archiveVirtualLevelStatus.lastClearedBonusRealLevelIndex) + 1;
    // Bonus levels run in numeric order and start over: with 3 templates, last cleared 2 gives 3,
    // which becomes 0. A damaged index below -1 also gives 0.
    return next >= _totalBonusLevelCount || next < 0 ? 0 : static_cast<std::int32_t>(next);
}

// The status survives, so the next Initialize rebuilds the order from the last cleared level.
// Until a rebuild, a normal turn has no path.
void VirtualLevels::Cleanup() {
    _archiveVirtualLevelOrder.Cleanup();
    _SaveOrder();
}

// The level type, bonus index and virtual index held in memory keep their values until Initialize
// derives them again from the cleared status.
void VirtualLevels::CleanupForEaseUserData() {
    _archiveVirtualLevelOrder.Cleanup();
    _archiveVirtualLevelStatus.Cleanup();
    _SaveOrder();
    _SaveStatus();
}

bool VirtualLevels::_SaveOrder() {
    if (_pathVirtualLevelOrder.empty()) return false;
    return _problems.SaveResult(_pathVirtualLevelOrder,
                                _archiveVirtualLevelOrder.Save(_pathVirtualLevelOrder),
                                _archiveVirtualLevelOrder.LastSaveError());
}

bool VirtualLevels::_SaveStatus() {
    if (_pathVirtualLevelStatus.empty()) return false;
    return _problems.SaveResult(_pathVirtualLevelStatus,
                                _archiveVirtualLevelStatus.Save(_pathVirtualLevelStatus),
                                _archiveVirtualLevelStatus.LastSaveError());
}

}  // namespace wb
