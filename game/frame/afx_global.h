#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "game/frame/game_environment.h"
#include "game/frame/later_types.h"

namespace wb {

// Game-wide helpers: coin rule, level captions, the play controller lookup,
// save-file paths and the paint palette.
struct AfxGlobal {
    static constexpr std::string_view ControllerObjectName = "Controller";
    // Extra coins per level, as a share of the base coins.
    static inline float LEVEL_UP_INCREASING_PERCENTAGE = 0.1f;

    // Coins for a level: the base coins at virtual level 0 or below; else
    // base + x with x = trunc(p * base * virtualLevel + 0.5) in single
    // precision, and trunc((base + x) * 0.3 + 0.5) for a failed level.
    static std::int32_t GetCollectedCoin(std::int32_t virtualLevel, bool bLevelSucceeded);

    // "Level " followed by the decimal number.
    static std::string LevelNumberToLevelText(std::int32_t levelNumber);

    // The ControllerGame of the object named "Controller" in the loaded
    // scenes of the bound world, kept until it is destroyed; nullptr when
    // there is no such object or component.
    template <class T = ControllerGame>
    static T* GetControllerGame() {
        if (auto* kept = dynamic_cast<T*>(_controllerGame.get()); kept && !kept->isDestroying()) return kept;
        T* found = FindControllerGame<T>();
        _controllerGame = Ref<Component>(found);
        return found;
    }
    // The same search without the cache.
    template <class T = ControllerGame>
    static T* FindControllerGame() {
        World* world = GameEnvironment::CurrentWorld();
        return world ? FindControllerGame<T>(*world) : nullptr;
    }
    template <class T = ControllerGame>
    static T* FindControllerGame(const World& world) {
        GameObject* object = world.FindObject(ControllerObjectName);
        return object ? object->GetComponent<T>() : nullptr;
    }

    // Full path of a save file in the bound data folder; empty when no world
    // is bound, the folder is empty or the name is not a plain file name.
    static std::filesystem::path GetArchivePathForSavingFile(std::string_view fileName);

    // The eight colours of the paint job, a new list on every call.
    static std::vector<Color> GetPaintPalette();

private:
    static inline Ref<Component> _controllerGame;
};

}  // namespace wb
