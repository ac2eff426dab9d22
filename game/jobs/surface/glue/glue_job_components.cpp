/*
 * Adds the component types used for glue work to the caller's registry in one call; a new glue
 * component needs its own line here to be registered along with them.
 */
#include "game/jobs/surface/glue/glue_job_components.h"

#include "engine/core/component_registry.h"
#include "game/jobs/surface/glue/job_apply_glue.h"
#include "game/jobs/surface/glue/job_apply_glue_drop.h"
#include "game/jobs/surface/glue/pf_glue.h"
#include "game/jobs/surface/glue/pf_tool_glue.h"
#include "game/jobs/surface/glue/pf_tool_glue_drop.h"

namespace wb {

void RegisterGlueJobComponents(ComponentRegistry& registry) {
    registry.Add<JobApplyGlue>();
    registry.Add<JobApplyGlueDrop>();
    registry.Add<PfToolGlue>();
    registry.Add<PfToolGlueDrop>();
    registry.Add<PfGlue>();
}

}  // namespace wb
