#pragma once

namespace wb {

class ComponentRegistry;

// Makes the two glue jobs, their tools and the glue blob known to templates.
void RegisterGlueJobComponents(ComponentRegistry& registry);

}  // namespace wb
