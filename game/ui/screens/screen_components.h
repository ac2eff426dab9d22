#pragma once

namespace wb {

class ComponentRegistry;

// The play scene's screens, their screen switcher and shared buttons, and
// the coin fly-in, so templates can name them.
void RegisterScreenComponents(ComponentRegistry& registry);

}  // namespace wb
