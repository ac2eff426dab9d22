#pragma once

namespace wb {

class ComponentRegistry;

// Makes the camera views and the controller's camera holder known to templates.
void RegisterFlowCameraComponents(ComponentRegistry& registry);

}  // namespace wb
