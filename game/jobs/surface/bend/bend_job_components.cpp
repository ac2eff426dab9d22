/*
 * Adds the two component classes that bending needs, the job and its tool, to the registry it is
 * given.
 */
#include "game/jobs/surface/bend/bend_job_components.h"

#include "engine/core/component_registry.h"
#include "game/jobs/surface/bend/job_apply_bend.h"
#include "game/jobs/surface/bend/pf_tool_bendable_object.h"

namespace wb {

void RegisterBendJobComponents(ComponentRegistry& registry) {
    registry.Add<JobApplyBend>();
    registry.Add<PfToolBendableObject>();
}

}  // namespace wb
