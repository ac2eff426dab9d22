#pragma once

namespace wb {

class ComponentRegistry;

// AudioSource and AudioListener, so templates can name them.
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace wb
