#pragma once

namespace wb {

class ComponentRegistry;

// The sew mesh job, its tool, the seam deformer and the stitch marks.
void RegisterSewComponents(ComponentRegistry& registry);

}  // namespace wb
