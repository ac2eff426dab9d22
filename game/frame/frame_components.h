#pragma once

namespace wb {

class ComponentRegistry;

// Makes the frame's components (the manager host, its services and the
// shared utility components) known to templates.
void RegisterFrameComponents(ComponentRegistry& registry);

}  // namespace wb
