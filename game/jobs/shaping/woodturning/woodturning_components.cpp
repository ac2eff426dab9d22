/*
 * Hands the woodturning component classes to a ComponentRegistry in a single call and keeps no
 * state of its own. A further component class for this job needs its own Add line here to be
 * covered by that call.
 */
#include "game/jobs/shaping/woodturning/woodturning_components.h"

#include "engine/core/component_registry.h"
#include "game/jobs/shaping/woodturning/input_handler_move_cutter.h"
#include "game/jobs/shaping/woodturning/job_wood_turning.h"
#include "game/jobs/shaping/woodturning/pf_tool_woodturning_chisel.h"
#include "game/jobs/shaping/woodturning/pf_ui_wood_turning_chisel_menu.h"
#include "game/jobs/shaping/woodturning/pf_woodturning_chisel.h"
#include "game/jobs/shaping/woodturning/pf_woodturning_guide.h"

namespace wb {

void RegisterWoodturningComponents(ComponentRegistry& registry) {
    registry.Add<JobWoodTurning>();
    registry.Add<PfToolWoodturningChisel>();
    registry.Add<PfWoodturningChisel>();
    registry.Add<InputHandlerMoveCutter>();
    registry.Add<PfUIWoodTurningChiselMenu>();
    registry.Add<PfWoodturningGuide>();
}

}  // namespace wb
