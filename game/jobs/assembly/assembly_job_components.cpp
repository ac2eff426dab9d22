/*
 * Adds JobHammer, PfToolHammer and PfNail to the registry it is given, with one Add call per
 * component class.
 */
#include "game/jobs/assembly/assembly_job_components.h"

#include "engine/core/component_registry.h"
#include "game/jobs/assembly/job_hammer.h"
#include "game/jobs/assembly/pf_nail.h"
#include "game/jobs/assembly/pf_tool_hammer.h"

namespace wb {

void RegisterAssemblyJobComponents(ComponentRegistry& registry) {
    registry.Add<JobHammer>();
    registry.Add<PfToolHammer>();
    registry.Add<PfNail>();
}

}  // namespace wb
