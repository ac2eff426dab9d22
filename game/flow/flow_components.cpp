/*
 * Adds the level root and its stage type to the caller's registry, keeping no state.
 */
#include "game/flow/flow_components.h"

#include "engine/core/component_registry.h"
#include "game/flow/level_map.h"
#include "game/flow/stage_base.h"

namespace wb {

void RegisterFlowComponents(ComponentRegistry& registry) {
    registry.Add<LevelMap>();
    registry.Add<StageBase>();
}

}  // namespace wb
