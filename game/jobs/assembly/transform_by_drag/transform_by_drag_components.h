#pragma once

namespace wb {

class ComponentRegistry;

// The repair, transform and clone jobs and their drag tool.
void RegisterTransformByDragComponents(ComponentRegistry& registry);

}  // namespace wb
