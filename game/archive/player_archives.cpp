#include "game/archive/player_archives.h"

#include <utility>

#include "game/archive/archive_path.h"
#include "game/archive/data_folder.h"
#include "game/frame/define.h"

namespace wb {

PlayerArchives::PlayerArchives(std::filesystem::path dataFolder) : _dataFolder(std::move(dataFolder)) {}

bool PlayerArchives::Initialize() {
    _pathArchiveItems = GetArchivePathForSavingFile(_dataFolder, Define::FileNameArchiveItems);
    _pathArchiveOption = GetArchivePathForSavingFile(_dataFolder, Define::FileNameArchiveOption);
    _pathArchiveStatus = GetArchivePathForSavingFile(_dataFolder, Define::FileNameArchiveStatus);
    const bool folderAccepted = !_pathArchiveItems.empty();
    if (folderAccepted) EnsureDataFolder(_dataFolder);

    if (!_archiveItems.Load(_pathArchiveItems)) {
        // A new (or unreadable) balance starts with the coins of one won level.
        _archiveItems.coins = Define::BaseCoinForLevelComplete;
        SaveArchiveItems();
    }
    if (!_archiveOption.Load(_pathArchiveOption)) SaveArchiveOption();
    if (!_archiveStatus.Load(_pathArchiveStatus)) SaveArchiveStatus();
    return folderAccepted;
}

bool PlayerArchives::SaveArchiveItems() {
    return !_pathArchiveItems.empty() && _archiveItems.Save(_pathArchiveItems);
}

bool PlayerArchives::SaveArchiveOption() {
    return !_pathArchiveOption.empty() && _archiveOption.Save(_pathArchiveOption);
}

bool PlayerArchives::SaveArchiveStatus() {
    return !_pathArchiveStatus.empty() && _archiveStatus.Save(_pathArchiveStatus);
}

}  // namespace wb
