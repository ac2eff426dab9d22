#include "engine/audio/audio_setup.h"

#include "engine/assets/template_library.h"
#include "engine/audio/sdl_rumble_sink.h"

namespace wb {

AudioSetup InstallAudio(World& world, TemplateLibrary& library, bool headless, bool record) {
    AudioSystemOptions options;
    options.output = headless ? AudioOutputKind::Loopback : AudioOutputKind::Device;
    options.recordPlays = headless && record;
    AudioSystem& audio = world.AddService<AudioSystem>(world, options);
    Haptics& haptics = world.AddService<Haptics>(world);
    HapticsRecorder* recorder = nullptr;
    if (headless) {
        if (record) recorder = &haptics.AddSink<HapticsRecorder>();
    } else {
        haptics.AddSink<SdlRumbleSink>();
    }
    auto clips = std::make_shared<ClipBank>();
    // The sounds are made while the rest of the game starts; the first
    // scene only waits for a clip not made yet.
    clips->SynthesizeInBackground();
    InstallClipLoader(library, clips);
    return {audio, haptics, recorder, std::move(clips)};
}

}  // namespace wb
