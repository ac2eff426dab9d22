#pragma once

#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/audio/clip_bank.h"
#include "engine/audio/haptics.h"

namespace wb {

class TemplateLibrary;

struct AudioSetup {
    AudioSystem& audio;
    Haptics& haptics;
    HapticsRecorder* hapticsRecord;  // headless runs only
    std::shared_ptr<ClipBank> clips;
};

// Sound and haptics for a run. Headless: the loopback device, and with
// `record` the play log and a haptics recorder, so a test can say what was
// heard and felt (both grow with every sound: a long run leaves them off).
// Otherwise: the default output device (silent when there is none) and SDL
// rumble. Clips are served to templates from the built-in bank.
AudioSetup InstallAudio(World& world, TemplateLibrary& library, bool headless, bool record);
// As above, recording whenever headless.
inline AudioSetup InstallAudio(World& world, TemplateLibrary& library, bool headless) {
    return InstallAudio(world, library, headless, headless);
}

}  // namespace wb
