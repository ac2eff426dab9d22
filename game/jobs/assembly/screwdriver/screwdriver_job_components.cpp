/*
 * Hands the registry one Add call for each of three component types, the job, its tool and the
 * screw, and keeps no state of its own.
 */
#include "game/jobs/assembly/screwdriver/screwdriver_job_components.h"

#include "engine/core/component_registry.h"
#include "game/jobs/assembly/screwdriver/job_screw_driver.h"
#include "game/jobs/assembly/screwdriver/pf_screw.h"
#include "game/jobs/assembly/screwdriver/pf_tool_screw_driver.h"

namespace wb {

void RegisterScrewDriverJobComponents(ComponentRegistry& registry) {
    registry.Add<JobScrewDriver>();
    registry.Add<PfToolScrewDriver>();
    registry.Add<PfScrew>();
}

}  // namespace wb
