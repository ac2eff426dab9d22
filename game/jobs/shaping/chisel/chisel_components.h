#pragma once

namespace wb {

class ComponentRegistry;

// The chisel job and its chisel.
void RegisterChiselComponents(ComponentRegistry& registry);

}  // namespace wb
