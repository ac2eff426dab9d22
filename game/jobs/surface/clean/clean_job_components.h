#pragma once

namespace wb {

class ComponentRegistry;

// Makes the clean job, the cleaner and the grinder known to templates.
void RegisterCleanJobComponents(ComponentRegistry& registry);

}  // namespace wb
