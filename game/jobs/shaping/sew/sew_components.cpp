/*
 * Adds the sewing components to the registry, including the engine's PfPlioSew, which
 * DeformoRuntimeSew adds to mesh objects at run time.
 */
#include "game/jobs/shaping/sew/sew_components.h"

#include "engine/core/component_registry.h"
#include "engine/deform/sew/pf_plio_sew.h"
#include "game/jobs/shaping/sew/deformo_runtime_sew.h"
#include "game/jobs/shaping/sew/job_sew_mesh.h"
#include "game/jobs/shaping/sew/pf_tool_sew.h"
#include "game/jobs/shaping/sew/sew_string_manager.h"

namespace wb {

void RegisterSewComponents(ComponentRegistry& registry) {
    registry.Add<PfPlioSew>();
    registry.Add<DeformoRuntimeSew>();
    registry.Add<JobSewMesh>();
    registry.Add<PfToolSew>();
    registry.Add<SewStringManager>();
    registry.Add<PfSewString>();
}

}  // namespace wb
