#pragma once

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/template_library.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_bank.h"
#include "engine/audio/haptics.h"
#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_components.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_registration.h"
#include "engine/ui/ui_system.h"
#include "game/archive/archive_manager.h"
#include "game/audio/audio_manager.h"
#include "game/audio/game_audio_components.h"
#include "game/frame/frame_components.h"
#include "game/frame/game_environment.h"
#include "game/frame/game_state.h"
#include "game/frame/managers.h"
#include "game/frame/object_pool_manager.h"
#include "game/ui/game_ui_components.h"
#include "tests/support/temp_dir.h"

namespace wb::test {

// A headless game world as the presentation layer sees it: the manager host
// with its archive, audio and pool services (from a template), the shipped
// pooled templates, a main camera looking along +z from z = -10, the pointer,
// the interface on a screen of the reference size, tweens, sound through the
// loopback device with a play log, and a haptics recorder. Tests write extra
// templates into the content folder before they first load them.
struct UiWorld {
    static constexpr float kStep = 1.0f / 64.0f;

    TempDir content;
    World world;
    TemplateLibrary& library = world.AddService<TemplateLibrary>(world, content.path());
    GameEnvironment& environment = world.AddService<GameEnvironment>(world, std::filesystem::path());
    Pointer& pointer = world.AddService<Pointer>();
    UiSystem& ui = world.AddService<UiSystem>(world, WB_CONTENT_DIR);
    TweenSystem& tweens = world.AddService<TweenSystem>();
    AudioSystem& audio = world.AddService<AudioSystem>(
        world, AudioSystemOptions{AudioOutputKind::Loopback, LoopbackFormat{}, true});
    Haptics& haptics = world.AddService<Haptics>(world);
    HapticsRecorder& pulses = haptics.AddSink<HapticsRecorder>();
    std::vector<std::string> errors;

    GameObject* host = nullptr;
    ObjectPoolManager* pool = nullptr;
    ArchiveManager* archive = nullptr;
    AudioManager* sound = nullptr;
    Camera* camera = nullptr;

    static constexpr std::string_view kHost = R"({
      "name": "Managers",
      "components": [
        {"type": "Managers", "settings": {"_prefabRoot": {"object": "PrefabRoot"}}},
        {"type": "ArchiveManager"},
        {"type": "AudioManager", "settings": {
          "_soundSouceObject": {"object": "Sounds"},
          "_soundPlayerTemplate": "Prefabs/Audio/PfSoundPlayer",
          "_sfxButtonClick": "Sounds/ButtonClick",
          "_sfxLevelCleared": "Sounds/LevelSuccess"
        }},
        {"type": "ObjectPoolManager"}
      ],
      "children": [{"name": "PrefabRoot"}, {"name": "Sounds"}]
    })";

    UiWorld() {
        ResetGameState();
        world.log().SetEchoToStderr(false);
        world.log().AddSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) errors.emplace_back(text);
        });
        ComponentRegistry& registry = world.components();
        RegisterFrameComponents(registry);
        RegisterRenderComponents(registry);
        RegisterCameraComponents(registry);
        RegisterGameAudioComponents(registry);
        RegisterGameUiComponents(registry);
        RegisterRenderAssetLoaders(library, world.log());
        RegisterUiAssetLoaders(library);
        InstallClipLoader(library, std::make_shared<ClipBank>());
        world.SetSceneSource(library.SceneSource());
        pointer.SetScreenSize(Canvas::kReferenceResolution);

        // The shipped templates and what they name.
        const std::filesystem::path shipped(WB_CONTENT_DIR);
        for (const char* folder : {"Prefabs", "Materials", "Meshes"})
            std::filesystem::copy(shipped / folder, content.path() / folder,
                                  std::filesystem::copy_options::recursive);
        Write("Prefabs/Test/Host", kHost);

        host = library.Instantiate("Prefabs/Test/Host");
        if (host) {
            pool = host->GetComponent<ObjectPoolManager>();
            archive = host->GetComponent<ArchiveManager>();
            sound = host->GetComponent<AudioManager>();
        }

        GameObject& eye = world.CreateObject("Main Camera");
        eye.SetTag(Camera::kMainCameraTag);
        eye.transform().SetPosition(vec3(0, 0, -10));
        camera = &eye.AddComponent<Camera>();
    }

    ~UiWorld() { ResetGameState(); }

    static void ResetGameState() {
        GameState::PauseCallToActionTimeCounting = false;
        GameState::SetGameState(GameState::State::Prepare);
    }

    void Write(std::string_view resourcePath, std::string_view json) const {
        content.Write(std::string(resourcePath) + ".json", json);
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Tick(kStep);
    }
    // Ticks until the predicate holds (at most `limit` frames); the frames ticked.
    int TickUntil(const std::function<bool()>& done, int limit = 2000) {
        int frames = 0;
        while (!done() && frames < limit) {
            world.Tick(kStep);
            ++frames;
        }
        return frames;
    }
    // Frames of the fixed step that make up `seconds`, rounded up.
    static int Frames(double seconds) { return static_cast<int>(std::ceil(seconds / kStep - 1e-6)); }
    double now() const { return world.time().time; }

    // A touch at a screen point: pressed in the next frame, released in the one after.
    void Tap(vec2 at) {
        pointer.PushPress(at);
        pointer.PushRelease(at);
    }

    std::size_t clicks() const {
        std::size_t n = 0;
        for (const auto& play : audio.playLog())
            if (play.clip == "Sounds/ButtonClick") ++n;
        return n;
    }
};

}  // namespace wb::test
