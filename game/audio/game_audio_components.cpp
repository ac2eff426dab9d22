#include "game/audio/game_audio_components.h"

#include "engine/audio/register_audio_components.h"
#include "engine/core/component_registry.h"
#include "game/audio/audio_manager.h"

namespace wb {

void RegisterGameAudioComponents(ComponentRegistry& registry) {
    // The sound-player template carries an AudioSource; registering twice is harmless.
    RegisterAudioComponents(registry);
    registry.Add<AudioManager>();
}

}  // namespace wb
