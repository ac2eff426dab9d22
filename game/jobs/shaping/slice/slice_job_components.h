#pragma once

namespace wb {

class ComponentRegistry;

// The slice job and its knife.
void RegisterSliceJobComponents(ComponentRegistry& registry);

}  // namespace wb
