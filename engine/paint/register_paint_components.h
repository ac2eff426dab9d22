#pragma once

namespace wb {

class ComponentRegistry;

// Makes Paintable, PaintableTexture, MaterialCloner and PaintSphere known to templates.
void RegisterPaintComponents(ComponentRegistry& registry);

}  // namespace wb
