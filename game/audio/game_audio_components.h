#pragma once

namespace wb {

class ComponentRegistry;

// Makes the audio service (and the engine's sound components its templates
// use) known to templates.
void RegisterGameAudioComponents(ComponentRegistry& registry);

}  // namespace wb
