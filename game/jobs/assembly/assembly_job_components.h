#pragma once

namespace wb {

class ComponentRegistry;

// Makes the assembly jobs, their tools and work items known to templates.
void RegisterAssemblyJobComponents(ComponentRegistry& registry);

}  // namespace wb
