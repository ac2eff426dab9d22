#pragma once

namespace wb {

class ComponentRegistry;

// Makes the game's widgets, tutorials and effects (and the engine's
// interface components their templates use) known to templates.
void RegisterGameUiComponents(ComponentRegistry& registry);

}  // namespace wb
