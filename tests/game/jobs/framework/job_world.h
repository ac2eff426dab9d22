#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/assets/template_library.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_bank.h"
#include "engine/camera/camera.h"
#include "engine/camera/free_look_camera.h"
#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_components.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_registration.h"
#include "engine/ui/ui_system.h"
#include "game/audio/game_audio_components.h"
#include "game/flow/flow_camera_components.h"
#include "game/frame/frame_components.h"
#include "game/frame/game_environment.h"
#include "game/frame/game_state.h"
#include "game/frame/managers.h"
#include "game/jobs/framework/job_framework_components.h"
#include "game/jobs/framework/job_parameter.h"
#include "game/ui/game_ui_components.h"
#include "tests/support/temp_dir.h"

namespace wb::test {

// A headless world bound as the game's world with the engine services the
// jobs use (pointer on a 1080 x 1920 screen, physics, tweens, interface),
// the shipped pooled templates in a fresh content folder, and on request the
// manager host with its level, archive and pool services. The data folder
// may be shared between worlds to play a level again after a restart.
struct JobWorld {
    static constexpr float kStep = 1.0f / 64.0f;
    static constexpr vec2 kScreen{1080.0f, 1920.0f};

    TempDir content;
    World world;
    TemplateLibrary& library;
    GameEnvironment& environment;
    Pointer& pointer;
    PhysicsWorld& physics;
    TweenSystem& tweens;
    UiSystem& ui;

    explicit JobWorld(const std::filesystem::path& dataFolder = {})
        : library(world.AddService<TemplateLibrary>(world, content.path())),
          environment(world.AddService<GameEnvironment>(world, dataFolder)),
          pointer(world.AddService<Pointer>()),
          physics(world.AddService<PhysicsWorld>(world)),
          tweens(world.AddService<TweenSystem>()),
          ui(world.AddService<UiSystem>(world, WB_CONTENT_DIR)) {
        pointer.SetScreenSize(kScreen);
        ComponentRegistry& registry = world.components();
        RegisterFrameComponents(registry);
        RegisterCameraComponents(registry);
        registry.Add<FreeLookCamera>();
        RegisterRenderComponents(registry);
        RegisterPhysicsComponents(registry);
        RegisterUiComponents(registry);
        RegisterGameUiComponents(registry);
        RegisterGameAudioComponents(registry);
        RegisterFlowCameraComponents(registry);
        RegisterJobFrameworkComponents(registry);
        RegisterRenderAssetLoaders(library, world.log());
        RegisterUiAssetLoaders(library);
        world.SetSceneSource(library.SceneSource());
        world.log().SetEchoToStderr(false);
        const std::filesystem::path shipped(WB_CONTENT_DIR);
        for (const char* folder : {"Prefabs", "Materials", "Meshes"})
            std::filesystem::copy(shipped / folder, content.path() / folder,
                                  std::filesystem::copy_options::recursive);
        for (int i = 1; i <= 3; ++i)
            Write("Levels/Level" + std::to_string(i), R"({"name": "Level)" + std::to_string(i) + "\"}");
        JobParameter::Cleanup();
        GameState::PauseCallToActionTimeCounting = false;
    }
    ~JobWorld() {
        JobParameter::Cleanup();
        GameState::PauseCallToActionTimeCounting = false;
    }

    // The manager host with its level, archive and pool services, started;
    // with sound, also the audio service playing through the loopback device.
    Managers& StartHost(bool withSound = false) {
        std::string audio;
        if (withSound) {
            world.AddService<AudioSystem>(
                world, AudioSystemOptions{AudioOutputKind::Loopback, LoopbackFormat{}, true});
            InstallClipLoader(library, std::make_shared<ClipBank>());
            audio = R"({"type": "AudioManager", "settings": {"_soundSouceObject": {"object": "Sounds"},
                "_sfxMop": "Sounds/MopLoop", "_sfxSaw": "Sounds/SawLoop"}},)";
        }
        Write("Prefabs/Test/Host", R"({"name": "Managers", "components": [
            {"type": "Managers", "settings": {"_prefabRoot": {"object": "PrefabRoot"}}},
            {"type": "LevelManager"}, {"type": "ArchiveManager"}, )" +
                                       audio + R"({"type": "ObjectPoolManager"}],
            "children": [{"name": "PrefabRoot"}, {"name": "Sounds"}]})");
        GameObject* host = library.Instantiate("Prefabs/Test/Host");
        Managers* managers = host ? host->GetComponent<Managers>() : nullptr;
        for (int i = 0; managers && !managers->startupFinished() && i < 10; ++i) Tick();
        return *managers;
    }

    void Write(std::string_view resourcePath, std::string_view json) const {
        content.Write(std::string(resourcePath) + ".json", json);
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Tick(kStep);
    }
    // Ticks until the scaled clock reaches `seconds` (a multiple of the step).
    void RunUntil(double seconds) {
        while (world.time().time + kStep / 2 < seconds) world.Tick(kStep);
    }
    double Now() const { return world.time().time; }

    // The main camera at `position` looking at `target`.
    Camera& AddMainCamera(const vec3& position = vec3(0, 0, -10), const vec3& target = vec3(0.0f)) {
        GameObject& o = world.CreateObject("Main Camera");
        o.SetTag(Camera::kMainCameraTag);
        o.transform().SetPosition(position);
        o.transform().LookAt(target);
        return o.AddComponent<Camera>();
    }
};

// Component by component, for positions that come out of tweens and physics.
inline void ExpectNear(const vec3& a, const vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace wb::test
