/*
 * Adds the saw job's four component types to the registry it is given; each type has its own call,
 * so a new saw component needs another one here.
 */
#include "game/jobs/assembly/saw/saw_components.h"

#include "engine/core/component_registry.h"
#include "game/jobs/assembly/saw/input_handler_press.h"
#include "game/jobs/assembly/saw/job_saw_and_assembly.h"
#include "game/jobs/assembly/saw/pf_object_assembly.h"
#include "game/jobs/assembly/saw/pf_tool_table_saw.h"

namespace wb {

void RegisterSawComponents(ComponentRegistry& registry) {
    registry.Add<JobSawAndAssembly>();
    registry.Add<PfToolTableSaw>();
    registry.Add<PfObjectAssembly>();
    registry.Add<InputHandlerPress>();
}

}  // namespace wb
