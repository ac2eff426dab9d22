#pragma once

namespace wb {

class ComponentRegistry;

// Makes the level map and the stages known to templates.
void RegisterFlowComponents(ComponentRegistry& registry);

}  // namespace wb
