/*
 * Adds the drag tool and the three jobs of this folder to the given registry, each as its own
 * component type; nothing is created or wired here.
 */
#include "game/jobs/assembly/transform_by_drag/transform_by_drag_components.h"

#include "engine/core/component_registry.h"
#include "game/jobs/assembly/transform_by_drag/job_object_clone.h"
#include "game/jobs/assembly/transform_by_drag/job_repair_by_drag.h"
#include "game/jobs/assembly/transform_by_drag/job_transform_object_by_drag.h"
#include "game/jobs/assembly/transform_by_drag/pf_tool_transform_by_drag.h"

namespace wb {

void RegisterTransformByDragComponents(ComponentRegistry& registry) {
    registry.Add<PfToolTransformByDrag>();
    registry.Add<JobRepairByDrag>();
    registry.Add<JobTransformObjectByDrag>();
    registry.Add<JobObjectClone>();
}

}  // namespace wb
