#pragma once

namespace wb {

class ComponentRegistry;

// Makes the mesh split, its UV mapper, the lathe bar and the turned piece
// known to templates.
void RegisterGeometryComponents(ComponentRegistry& registry);

}  // namespace wb
