/*
 * Builds a world whose "Managers" object is instantiated from JSON templates that the constructor
 * first writes into a temporary content directory, then initializes its archive and audio
 * managers. A test moves time on with Tick, changes the sound and vibration options through the
 * archive, and reads the outcome from the audio system's play log or the haptics recorder. All
 * parts share the one world, and construction runs in a fixed order: directory, world, services,
 * component types, templates, instance.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/template_library.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_bank.h"
#include "engine/audio/haptics.h"
#include "engine/core/world.h"
#include "game/archive/archive_manager.h"
#include "game/audio/audio_manager.h"
#include "game/audio/game_audio_components.h"
#include "game/frame/frame_components.h"
#include "tests/support/temp_dir.h"

namespace wb::test {

// The manager host's sound service as the game sets it up: a host object with
// the archive and audio services from a template, the game's synthesized
// clips, sound through the loopback device with a play log, and a haptics
// recorder. `hostJson` replaces the host template.
struct AudioWorld {
    // 1/64 is exact in binary, so adding steps up brings in no rounding: Tick(64) covers exactly
    // one second.
    static constexpr float kStep = 1.0f / 64.0f;

    // Members are constructed in this order and destroyed in reverse: the library needs the
    // directory's path, the services need the world, and the directory outlives both.
    TempDir content;
    World world;
    TemplateLibrary& library = world.AddService<TemplateLibrary>(world, content.path());
    AudioSystem& audio = world.AddService<AudioSystem>(
        world, AudioSystemOptions{AudioOutputKind::Loopback, LoopbackFormat{}, true});
    Haptics& haptics = world.AddService<Haptics>(world);
    HapticsRecorder& pulses = haptics.AddSink<HapticsRecorder>();
    // These three stay null when the host template cannot be instantiated; SetSound and
    // SetVibration dereference `archive`, so they need a host that loaded.
    GameObject* host = nullptr;
    AudioManager* manager = nullptr;
    ArchiveManager* archive = nullptr;

    static constexpr std::string_view kSoundPlayer = R"({
      "name": "Player",
      "components": [{"type": "AudioSource", "settings": {"_maxDistance": 40, "_playOnAwake": true}}]
    })";

    // Without a sound source the `_soundSouceObject` setting is left out altogether rather than
    // set to null; the "Sounds" child is there either way.
    static std::string HostJson(bool withSoundSource = true) {
        const std::string source = withSoundSource ? R"("_soundSouceObject": {"object": "Sounds"},)" : "";
        return R"({
          "name": "Managers",
          "position": [0, 1, -2],
          "components": [
            {"type": "ArchiveManager"},
            {"type": "AudioManager", "settings": {)" +
               source + R"(
              "_soundDistance": 9,
              "_GlobalVolume": 0.8,
              "_soundPlayerTemplate": "Prefabs/Audio/PfSoundPlayer",
              "_sfxButtonClick": "Sounds/ButtonClick",
              "_sfxLevelCleared": "Sounds/LevelSuccess",
              "_sfxLevelFail": "Sounds/LevelFail",
              "_sfxScrewDriver": "Sounds/ScrewDriverLoop",
              "_sfxPaintSpray": "Sounds/SprayLoop",
              "_sfxMop": "Sounds/MopLoop",
              "_sfxSaw": "Sounds/SawLoop",
              "_sfxGrinder": "Sounds/GrinderLoop",
              "_sfxHammerHit": "Sounds/HammerHit",
              "_sfxSmallError": "Sounds/SmallError",
              "_sfxSignboardInstalled": "Sounds/Installed",
              "_sfxTileInstalled": "Sounds/Installed"
            }}
          ],
          "children": [{"name": "Sounds", "position": [0, 2, 0]}]
        })";
    }

    explicit AudioWorld(bool withSoundSource = true) {
        // The component types have to be known before Instantiate meets their names in the
        // templates.
        RegisterFrameComponents(world.components());
        RegisterGameAudioComponents(world.components());
        InstallClipLoader(library, std::make_shared<ClipBank>());
        world.log().SetEchoToStderr(false);
        // The files end in .json while references to them leave it out; this path has to agree
        // with `_soundPlayerTemplate` in HostJson.
        content.Write("Prefabs/Audio/PfSoundPlayer.json", kSoundPlayer);
        content.Write("Prefabs/Host.json", HostJson(withSoundSource));
        host = library.Instantiate("Prefabs/Host");
        if (!host) return;
        manager = host->GetComponent<AudioManager>();
        archive = host->GetComponent<ArchiveManager>();
        archive->Initialize();
        manager->Initialize();
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Tick(kStep);
    }
    void SetSound(bool on) { archive->Option().SetSfx(on); }
    void SetVibration(bool on) { archive->Option().SetVibration(on); }
    std::size_t plays() const { return audio.playLog().size(); }
};

}  // namespace wb::test
