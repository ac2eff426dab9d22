/*
 * Adds the five component classes of the grab-and-drop job to the registry it is given: the job,
 * its tool, the input handler, and the two classes for carried objects and their containers.
 */
#include "game/jobs/assembly/grab/grab_job_components.h"

#include "engine/core/component_registry.h"
#include "game/jobs/assembly/grab/input_handler_grab_and_drop.h"
#include "game/jobs/assembly/grab/job_grab_and_drop.h"
#include "game/jobs/assembly/grab/pf_object_container.h"
#include "game/jobs/assembly/grab/pf_object_interactable.h"
#include "game/jobs/assembly/grab/pf_tool_grab_and_drop.h"

namespace wb {

void RegisterGrabJobComponents(ComponentRegistry& registry) {
    registry.Add<JobGrabAndDrop>();
    registry.Add<PfToolGrabAndDrop>();
    registry.Add<InputHandlerGrabAndDrop>();
    registry.Add<PfObjectInteractable>();
    registry.Add<PfObjectContainer>();
}

}  // namespace wb
