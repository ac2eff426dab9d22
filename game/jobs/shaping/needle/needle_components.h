#pragma once

namespace wb {

class ComponentRegistry;

// The needle sew job, the needle and its points.
void RegisterNeedleComponents(ComponentRegistry& registry);

}  // namespace wb
