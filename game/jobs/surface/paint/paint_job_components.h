#pragma once

namespace wb {

class ComponentRegistry;

// Makes the paint job, the spray can, the painter and the colour swatches known to templates.
void RegisterPaintJobComponents(ComponentRegistry& registry);

}  // namespace wb
