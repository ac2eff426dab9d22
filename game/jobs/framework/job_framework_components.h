#pragma once

namespace wb {

class ComponentRegistry;

// Makes the job framework's components (jobs, move sequences, tools, input
// handlers, motion components) known to templates.
void RegisterJobFrameworkComponents(ComponentRegistry& registry);

}  // namespace wb
