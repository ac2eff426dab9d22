#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/archive/virtual_levels.h"
#include "game/frame/game_manager.h"
#include "game/frame/later_types.h"

namespace wb {

// The level service on the manager host: which level template is played
// next (VirtualLevels, kept in the data folder of the world's
// GameEnvironment) and the installation of the current level.
class LevelManager final : public Component, public IGameManager {
    WB_COMPONENT(LevelManager)

    LevelManager();

    ManagerStatus status() const override { return _status; }
    void SetStatus(ManagerStatus status) { _status = status; }
    // Counts the level templates, loads the two level-order files and
    // rebuilds the order when it no longer fits.
    void Initialize() override;

    // Instantiates the current level's template under parent and returns the
    // LevelMap on its root. nullptr when there is no current level or its
    // template cannot be loaded; an instance without a LevelMap is destroyed.
    template <class TLevelMap = LevelMap>
    TLevelMap* LoadCurrentLevelAndInstall(GameObject* parent) {
        GameObject* instance = _InstantiateCurrentLevel(parent);
        if (!instance) return nullptr;
        if (auto* map = instance->GetComponent<TLevelMap>()) return map;
        instance->world().Destroy(*instance);
        return nullptr;
    }

    std::string GetPathOfCurrentPlayingLevel() const { return _levels().GetPathOfCurrentPlayingLevel(); }
    std::int32_t GetCurrentPlayingLevelIndexInOrder() const {
        return _levels().GetCurrentPlayingLevelIndexInOrder();
    }
    std::int32_t GetRealLevelIndexForIndexInOrder(std::int32_t indexOfOrder) const {
        return _levels().GetRealLevelIndexForIndexInOrder(indexOfOrder);
    }
    std::int32_t GetCurrentVirtualLevelIndex() const { return _levels().GetCurrentVirtualLevelIndex(); }
    std::int32_t GetLastClearedVirtualLevelIndex() const {
        return _levels().GetLastClearedVirtualLevelIndex();
    }
    std::int32_t GetLastClearedRealLevelIndex() const { return _levels().GetLastClearedRealLevelIndex(); }

    // True while the level being played comes from "BonusLevels".
    bool IsPlayingBonusLevel() const {
        return _levels().CurrentPlayingLevelType() == VirtualLevels::LevelType::LevelBonus;
    }

    void NotifyCurrentLevelCleared() { _levels().NotifyCurrentLevelCleared(); }
    void MoveToNextVirtualLevel() { _levels().MoveToNextVirtualLevel(); }
    // Clears the order and saves it.
    void Cleanup() { _levels().Cleanup(); }
    // A full progress reset: both level files cleared and saved.
    void CleanupForEaseUserData() { _levels().CleanupForEaseUserData(); }

    const VirtualLevels& virtualLevels() const { return _levels(); }

private:
    VirtualLevels& _levels() { return *_virtualLevelManager; }
    const VirtualLevels& _levels() const { return *_virtualLevelManager; }
    GameObject* _InstantiateCurrentLevel(GameObject* parent);
    bool _TemplateCanLoad(const std::string& resourcePath) const;

    ManagerStatus _status = ManagerStatus::Shutdown;
    // Rebuilt by Initialize with the data folder; before that it holds no files.
    std::optional<VirtualLevels> _virtualLevelManager;
};

}  // namespace wb
