#pragma once

namespace wb {

class ComponentRegistry;

// Makes the play scene's controller and its touch follower known to templates.
void RegisterPlayComponents(ComponentRegistry& registry);

}  // namespace wb
