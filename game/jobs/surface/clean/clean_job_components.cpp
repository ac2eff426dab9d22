/*
 * Adds three component types to the registry the caller passes in; another type needs an Add call
 * of its own here.
 */
#include "game/jobs/surface/clean/clean_job_components.h"

#include "engine/core/component_registry.h"
#include "game/jobs/surface/clean/job_clean.h"
#include "game/jobs/surface/clean/pf_tool_cleaner.h"
#include "game/jobs/surface/clean/pf_tool_grinder.h"

namespace wb {

void RegisterCleanJobComponents(ComponentRegistry& registry) {
    registry.Add<JobClean>();
    registry.Add<PfToolCleaner>();
    registry.Add<PfToolGrinder>();
}

}  // namespace wb
