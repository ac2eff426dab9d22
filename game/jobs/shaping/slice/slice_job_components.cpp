/*
 * Adds the slice job and its knife to the given registry, so a caller needs only one call.
 */
#include "game/jobs/shaping/slice/slice_job_components.h"

#include "engine/core/component_registry.h"
#include "game/jobs/shaping/slice/job_slice.h"
#include "game/jobs/shaping/slice/pf_tool_slice.h"

namespace wb {

void RegisterSliceJobComponents(ComponentRegistry& registry) {
    registry.Add<JobSlice>();
    registry.Add<PfToolSlice>();
}

}  // namespace wb
