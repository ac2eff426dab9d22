#pragma once

#include "engine/core/component.h"
#include "game/archive/player_archives.h"
#include "game/frame/game_manager.h"

namespace wb {

// The archive service on the manager host: the player's three save records
// (settings, items and coins, status and counters) in the data folder of the
// world's GameEnvironment. Initialize loads them once and writes defaults
// back for any file that is missing or unreadable; callers change a record
// in memory and call its save.
class ArchiveManager final : public Component, public IGameManager {
    WB_COMPONENT(ArchiveManager)

    ManagerStatus status() const override { return _status; }
    void SetStatus(ManagerStatus status) { _status = status; }
    // Without a data folder the records live in memory only; the service
    // still starts.
    void Initialize() override;

    // Each saves its record once Initialize has set the paths; false when not saved.
    bool SaveArchiveItems() { return _archives.SaveArchiveItems(); }
    bool SaveArchiveOption() { return _archives.SaveArchiveOption(); }
    bool SaveArchiveStatus() { return _archives.SaveArchiveStatus(); }

    // The records live as long as the service.
    ArchiveItems& Items() { return _archives.Items(); }
    ArchiveOption& Option() { return _archives.Option(); }
    ArchiveStatus& Status() { return _archives.Status(); }
    const PlayerArchives& archives() const { return _archives; }

    // Whether the level template "Levels/Level<level>" can be loaded.
    bool _IsLevelExist(int level) const;

private:
    ManagerStatus _status = ManagerStatus::Shutdown;
    PlayerArchives _archives{std::filesystem::path()};
};

}  // namespace wb
