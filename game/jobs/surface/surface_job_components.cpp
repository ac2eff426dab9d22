/*
 * Adds seven component types to the registry passed in: the bend, bulge, noise and plio collapse
 * runtimes, PfPlioCollapse and the two event components. It only hands over the types and creates
 * no component itself.
 */
#include "game/jobs/surface/surface_job_components.h"

#include "engine/core/component_registry.h"
#include "game/jobs/surface/deformo_runtime_bend.h"
#include "game/jobs/surface/deformo_runtime_bulge.h"
#include "game/jobs/surface/deformo_runtime_events.h"
#include "game/jobs/surface/deformo_runtime_noise.h"
#include "game/jobs/surface/deformo_runtime_plio_collapse.h"
#include "game/jobs/surface/pf_plio_collapse.h"

namespace wb {

void RegisterSurfaceJobComponents(ComponentRegistry& registry) {
    registry.Add<DeformoRuntimeBend>();
    registry.Add<DeformoRuntimeBulge>();
    registry.Add<DeformoRuntimeNoise>();
    registry.Add<DeformoRuntimePlioCollapse>();
    registry.Add<PfPlioCollapse>();
    registry.Add<DeformoRuntimeEventBulge>();
    registry.Add<DeformoRuntimeEventCollapse>();
}

}  // namespace wb
