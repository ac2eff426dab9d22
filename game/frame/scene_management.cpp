/*
 * Maps a scene type to its name and asks a world to load it; a request without a world uses the
 * bound one and does nothing when none is bound.
 */
#include "game/frame/scene_management.h"

#include <string>

#include "engine/core/world.h"
#include "game/frame/game_environment.h"

namespace wb {

std::optional<std::string_view> SceneManagement::SceneNameOf(SceneType scene) {
    switch (scene) {
        case SceneType::Lobby:
            return SceneNameLobby;
        case SceneType::Play:
            return SceneNamePlay;
    }
    return std::nullopt;
}

void SceneManagement::OpenScene(SceneType scene) {
    if (World* world = GameEnvironment::CurrentWorld()) OpenScene(scene, *world);
}

void SceneManagement::OpenScene(SceneType scene, World& world) {
    if (auto name = SceneNameOf(scene)) world.LoadScene(std::string(*name));
}

}  // namespace wb
