#pragma once

namespace wb {

class ComponentRegistry;

// Makes the screwdriver job, its tool and its screws known to templates.
void RegisterScrewDriverJobComponents(ComponentRegistry& registry);

}  // namespace wb
