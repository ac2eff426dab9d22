#pragma once

namespace wb {

class ComponentRegistry;

// Makes the ad service and the analytics wrapper known to templates. The
// dispatcher the ad service needs on its object comes with the ad
// network's own components.
void RegisterServiceComponents(ComponentRegistry& registry);

}  // namespace wb
