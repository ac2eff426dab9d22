#pragma once

namespace wb {

class ComponentRegistry;

// The saw-and-assembly job with its table saw, press handler and parts.
void RegisterSawComponents(ComponentRegistry& registry);

}  // namespace wb
