#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/template_library.h"
#include "engine/core/world.h"
#include "game/frame/frame_components.h"
#include "game/frame/game_environment.h"
#include "tests/support/temp_dir.h"

namespace wb::test {

// A headless world bound as the game's world, with templates from a fresh
// content folder and a fresh data folder. Write templates before the first
// load of their path: the library keeps what it found.
struct FrameWorld {
    static constexpr float kStep = 1.0f / 64.0f;

    TempDir content;
    TempDir data;
    World world;
    TemplateLibrary& library;
    GameEnvironment& environment;
    std::vector<std::string> errors;

    explicit FrameWorld(bool withDataFolder = true)
        : library(world.AddService<TemplateLibrary>(world, content.path())),
          environment(world.AddService<GameEnvironment>(
              world, withDataFolder ? data.path() : std::filesystem::path())) {
        RegisterFrameComponents(world.components());
        world.SetSceneSource(library.SceneSource());
        world.log().SetEchoToStderr(false);
        world.log().AddSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) errors.emplace_back(text);
        });
    }

    void Write(std::string_view resourcePath, std::string_view json) const {
        content.Write(std::string(resourcePath) + ".json", json);
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Tick(kStep);
    }
};

}  // namespace wb::test
