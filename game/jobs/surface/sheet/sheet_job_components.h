#pragma once

namespace wb {

class ComponentRegistry;

// The sheet job, its roller and its material chooser.
void RegisterSheetJobComponents(ComponentRegistry& registry);

}  // namespace wb
