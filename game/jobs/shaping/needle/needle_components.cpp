/*
 * Makes the sewing job, its needle tool and the tappable points known to the component registry,
 * each by its own type.
 */
#include "game/jobs/shaping/needle/needle_components.h"

#include "engine/core/component_registry.h"
#include "game/jobs/shaping/needle/job_needle_sew.h"
#include "game/jobs/shaping/needle/pf_needle_point.h"
#include "game/jobs/shaping/needle/pf_tool_needle_sew.h"

namespace wb {

void RegisterNeedleComponents(ComponentRegistry& registry) {
    registry.Add<JobNeedleSew>();
    registry.Add<PfToolNeedleSew>();
    registry.Add<PfNeedlePoint>();
}

}  // namespace wb
