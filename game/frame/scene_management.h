#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace wb {

class World;

// Switches between the game's two scenes.
struct SceneManagement {
    enum class SceneType : std::int32_t { Lobby = 0, Play = 1 };

    static constexpr std::string_view SceneNameLobby = "lobby";
    static constexpr std::string_view SceneNamePlay = "play";

    // The scene name of a type; nothing for any other value.
    static std::optional<std::string_view> SceneNameOf(SceneType scene);

    // Loads the scene at the end of the frame, replacing every loaded scene;
    // any other value does nothing. The first form uses the bound world.
    static void OpenScene(SceneType scene);
    static void OpenScene(SceneType scene, World& world);
};

}  // namespace wb
