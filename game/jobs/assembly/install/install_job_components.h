#pragma once

namespace wb {

class ComponentRegistry;

// Makes the install job, its tool, handler, parts and places known to templates.
void RegisterInstallJobComponents(ComponentRegistry& registry);

}  // namespace wb
