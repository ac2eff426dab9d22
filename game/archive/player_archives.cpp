/*
 * Loads three records from one data folder and writes them back on request. Initialize derives the
 * paths, loads each record with recovery and at once saves those whose recovery asks for it. All
 * saves go through _Save, which hands the result and the error to _problems.
 */
#include "game/archive/player_archives.h"

#include <utility>

#include "game/archive/archive_generations.h"
#include "game/archive/archive_path.h"
#include "game/archive/data_folder.h"
#include "game/frame/define.h"

namespace wb {

PlayerArchives::PlayerArchives(std::filesystem::path dataFolder, ArchiveReport report, ArchiveDate now)
    : _dataFolder(std::move(dataFolder)), _problems(std::move(report)), _archiveOption(now) {}

bool PlayerArchives::Initialize() {
    _pathArchiveItems = GetArchivePathForSavingFile(_dataFolder, Define::FileNameArchiveItems);
    _pathArchiveOption = GetArchivePathForSavingFile(_dataFolder, Define::FileNameArchiveOption);
    _pathArchiveStatus = GetArchivePathForSavingFile(_dataFolder, Define::FileNameArchiveStatus);
    // One path stands for all three. A folder that is accepted but cannot be created still counts
    // as accepted here.
    const bool folderAccepted = !_pathArchiveItems.empty();
    if (folderAccepted) EnsureDataFolder(_dataFolder);

    const auto load = [this](FileArchiveBase& record, const std::filesystem::path& path) {
        const ArchiveRecovery recovery = LoadWithRecovery(record, path);
        if (!recovery.message.empty()) _problems.Say(recovery.message);
        return recovery;
    };
    const ArchiveRecovery items = load(_archiveItems, _pathArchiveItems);
    // Other outcomes leave the coins as LoadWithRecovery left them, so an existing balance is not
    // overwritten.
    if (items.outcome == ArchiveRecovery::Outcome::Missing ||
        items.outcome == ArchiveRecovery::Outcome::Damaged) {
        // A new (or unrecoverable) balance starts with the coins of one won level.
        _archiveItems.coins = Define::BaseCoinForLevelComplete;
    }
    // Saving after the coins are set puts the starting balance in the file too.
    if (items.needsSave()) SaveArchiveItems();
    if (load(_archiveOption, _pathArchiveOption).needsSave()) SaveArchiveOption();
    if (load(_archiveStatus, _pathArchiveStatus).needsSave()) SaveArchiveStatus();
    return folderAccepted;
}

bool PlayerArchives::_Save(FileArchiveBase& record, const std::filesystem::path& path) {
    // The path is empty before Initialize and after a rejected folder; such a save is not reported
    // as a problem.
    if (path.empty()) return false;
    return _problems.SaveResult(path, record.Save(path), record.LastSaveError());
}

bool PlayerArchives::SaveArchiveItems() {
    return _Save(_archiveItems, _pathArchiveItems);
}

bool PlayerArchives::SaveArchiveOption() {
    return _Save(_archiveOption, _pathArchiveOption);
}

bool PlayerArchives::SaveArchiveStatus() {
    return _Save(_archiveStatus, _pathArchiveStatus);
}

}  // namespace wb
