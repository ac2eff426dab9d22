#pragma once

namespace wb {

class ComponentRegistry;

// The bend job and its drag handle.
void RegisterBendJobComponents(ComponentRegistry& registry);

}  // namespace wb
