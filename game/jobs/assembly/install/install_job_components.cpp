/*
 * Registers the five component types that make up the install job, so it has to run before a
 * template that uses them is built.
 */
#include "game/jobs/assembly/install/install_job_components.h"

#include "engine/core/component_registry.h"
#include "game/jobs/assembly/install/input_handler_drag_and_install.h"
#include "game/jobs/assembly/install/job_install_by_drag_and_drop.h"
#include "game/jobs/assembly/install/pf_installing_object_by_drag.h"
#include "game/jobs/assembly/install/pf_installing_object_target_position.h"
#include "game/jobs/assembly/install/pf_tool_install_by_drag.h"

namespace wb {

// A further component type of this job needs its own line here, or templates can't name it.
void RegisterInstallJobComponents(ComponentRegistry& registry) {
    registry.Add<JobInstallByDragAndDrop>();
    registry.Add<PfToolInstallByDrag>();
    registry.Add<InputHandlerDragAndInstall>();
    registry.Add<PfInstallingObjectByDrag>();
    registry.Add<PfInstallingObjectTargetPosition>();
}

}  // namespace wb
