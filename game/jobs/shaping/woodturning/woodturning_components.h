#pragma once

namespace wb {

class ComponentRegistry;

// The woodturning job with its chisel tool, chisels, cutter handler, chisel
// menu and guide shape.
void RegisterWoodturningComponents(ComponentRegistry& registry);

}  // namespace wb
