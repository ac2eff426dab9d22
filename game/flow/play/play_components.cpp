/*
 * Adds the level controller and the touch follower to the caller's registry, one type per call.
 */
#include "game/flow/play/play_components.h"

#include "engine/core/component_registry.h"
#include "game/flow/play/controller_game.h"
#include "game/flow/play/controller_input.h"

namespace wb {

void RegisterPlayComponents(ComponentRegistry& registry) {
    registry.Add<ControllerGame>();
    registry.Add<ControllerInput>();
}

}  // namespace wb
