/*
 * Adds two component types to the caller's registry: the camera holder and the view handler that
 * LevelMap looks up.
 */
#include "game/flow/flow_camera_components.h"

#include "engine/core/component_registry.h"
#include "game/flow/controller_camera.h"
#include "game/flow/virtual_cam_free_look_handler.h"

namespace wb {

void RegisterFlowCameraComponents(ComponentRegistry& registry) {
    registry.Add<ControllerCamera>();
    registry.Add<VirtualCamFreeLookHandler>();
}

}  // namespace wb
