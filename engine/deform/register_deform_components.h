#pragma once

namespace wb {

class ComponentRegistry;

// Makes the stack host and the bend, bulge and noise modifiers known to templates.
void RegisterDeformComponents(ComponentRegistry& registry);

}  // namespace wb
