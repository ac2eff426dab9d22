#pragma once

namespace wb {
class ComponentRegistry;
}

// Every component type templates can name, from every module.
void RegisterAllComponents(wb::ComponentRegistry& registry);
