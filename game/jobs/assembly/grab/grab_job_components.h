#pragma once

namespace wb {

class ComponentRegistry;

// Makes the grab-and-drop job, its hand, handler, objects and containers
// known to templates.
void RegisterGrabJobComponents(ComponentRegistry& registry);

}  // namespace wb
