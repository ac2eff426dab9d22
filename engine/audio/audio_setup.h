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

// Sound and haptics for a run. Headless: the loopback device, the play log
// and a haptics recorder, so a run's report can say what was heard and
// felt. Otherwise: the default output device (silent when there is none)
// and SDL rumble. Clips are served to templates from the built-in bank.
AudioSetup InstallAudio(World& world, TemplateLibrary& library, bool headless);

}  // namespace wb
