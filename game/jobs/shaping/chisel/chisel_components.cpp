/*
 * Registers the chisel job, its tool and the carving input handler with the component registry
 * that the caller passes in.
 */
#include "game/jobs/shaping/chisel/chisel_components.h"

#include "engine/core/component_registry.h"
#include "game/jobs/shaping/chisel/input_handler_carving_tool.h"
#include "game/jobs/shaping/chisel/job_chisel.h"
#include "game/jobs/shaping/chisel/pf_tool_chisel.h"

namespace wb {

void RegisterChiselComponents(ComponentRegistry& registry) {
    registry.Add<InputHandlerCarvingTool>();
    registry.Add<JobChisel>();
    registry.Add<PfToolChisel>();
}

}  // namespace wb
