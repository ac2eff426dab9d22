/*
 * Tells the world's AudioSystem when a listener is enabled or disabled, and does nothing when
 * there is no such service.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"

namespace wb {

void AudioListener::OnEnable() {
    if (auto* system = world().GetService<AudioSystem>()) system->ListenerEnabled(*this);
}

void AudioListener::OnDisable() {
    if (auto* system = world().GetService<AudioSystem>()) system->ListenerDisabled(*this);
}

}  // namespace wb
