#include "game/jobs/framework/job_framework_components.h"

#include "engine/core/component_registry.h"
#include "game/jobs/framework/deformo_runtime_event_base.h"
#include "game/jobs/framework/input_handler_move_on_collider.h"
#include "game/jobs/framework/input_tool_base.h"
#include "game/jobs/framework/job_empty.h"
#include "game/jobs/framework/job_handle_event_base.h"
#include "game/jobs/framework/obstacle_move.h"
#include "game/jobs/framework/obstacle_rotation_by_offset.h"
#include "game/jobs/framework/pf_furniture_base.h"
#include "game/jobs/framework/pf_tool_base.h"
#include "game/jobs/framework/pf_tool_hand_controller.h"

namespace wb {

void RegisterJobFrameworkComponents(ComponentRegistry& registry) {
    registry.Add<JobEmpty>();
    registry.Add<JobHandleEventBase>();
    registry.Add<PfFurnitureBase>();
    registry.Add<DeformoRuntimeEventBase>();
    registry.Add<PfToolEmpty>();
    registry.Add<PfToolHandController>();
    registry.Add<InputHandlerMoveOnCollider>();
    registry.Add<InputToolBase>();
    registry.Add<InputToolManager>();
    registry.Add<ObstacleRotationByOffset>();
    registry.Add<ObstacleMoveBetweenTwoPoint>();
    registry.Add<ObstacleMoveByOffset>();
    registry.Add<ObstacleScale>();
}

}  // namespace wb
