/*
 * Adds the audio source and listener component types to the registry it is given.
 */
#include "engine/audio/register_audio_components.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component_registry.h"

namespace wb {

void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Add<AudioSource>();
    registry.Add<AudioListener>();
}

}  // namespace wb
