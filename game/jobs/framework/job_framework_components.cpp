/*
 * Fills a component registry with the framework's component types, one Add for each type. It
 * creates no component and keeps no state of its own; what it changes is the registry the caller
 * passes in. Templates can use these types only through a registry filled this way, so the call
 * belongs before the loading of templates that contain them.
 */
#include "game/jobs/framework/job_framework_components.h"

#include "engine/core/component_registry.h"
#include "game/jobs/framework/deformo_runtime_event_base.h"
#include "game/jobs/framework/input_handler_drag_offset.h"
#include "game/jobs/framework/input_handler_move_by_direction.h"
#include "game/jobs/framework/input_handler_move_by_path.h"
#include "game/jobs/framework/input_handler_move_on_collider.h"
#include "game/jobs/framework/input_handler_object_move.h"
#include "game/jobs/framework/input_handler_object_move_by_camera.h"
#include "game/jobs/framework/input_tool_base.h"
#include "game/jobs/framework/job_empty.h"
#include "game/jobs/framework/job_handle_event_base.h"
#include "game/jobs/framework/obstacle_move.h"
#include "game/jobs/framework/obstacle_rotation_by_offset.h"
#include "game/jobs/framework/path_handler.h"
#include "game/jobs/framework/pf_furniture_base.h"
#include "game/jobs/framework/pf_tool_base.h"
#include "game/jobs/framework/pf_tool_hand_controller.h"
#include "game/jobs/framework/rotate_object_on_input_position.h"
#include "game/jobs/framework/touch_object_for_drag.h"
#include "game/jobs/framework/transform_target_by_input_handler.h"

namespace wb {

void RegisterJobFrameworkComponents(ComponentRegistry& registry) {
    registry.Add<JobEmpty>();
    // Carries the scripted moves beside a job. It is a component of its own, so one object can
    // hold several of them.
    registry.Add<JobHandleEventBase>();
    registry.Add<PfFurnitureBase>();
    registry.Add<DeformoRuntimeEventBase>();
    registry.Add<PfToolEmpty>();
    registry.Add<PfToolHandController>();
    registry.Add<InputHandlerMoveOnCollider>();
    registry.Add<InputHandlerMoveByDirection>();
    registry.Add<InputHandlerMoveByPath>();
    registry.Add<TouchObjectForDrag>();
    registry.Add<InputHandlerDragOffset>();
    registry.Add<InputHandlerObjectMove>();
    registry.Add<InputHandlerObjectMoveByCamera>();
    registry.Add<TransformTargetByInputHandler>();
    registry.Add<RotateObjectOnInputPosition>();
    registry.Add<PathHandler>();
    registry.Add<InputToolBase>();
    registry.Add<InputToolManager>();
    registry.Add<ObstacleRotationByOffset>();
    // Both movers come from obstacle_move.h and share the SegmentRun stepping; they differ in how
    // their segments are given.
    registry.Add<ObstacleMoveBetweenTwoPoint>();
    registry.Add<ObstacleMoveByOffset>();
    // Declared in obstacle_rotation_by_offset.h. It does nothing at run time, but templates
    // contain it, so it is registered like the rest.
    registry.Add<ObstacleScale>();
}

}  // namespace wb
