#pragma once

namespace wb {

class ComponentRegistry;

// Makes the run-time deformations, the dent modifier and their progress
// relays known to templates.
void RegisterSurfaceJobComponents(ComponentRegistry& registry);

}  // namespace wb
