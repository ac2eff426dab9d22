/*
 * Adds the paint job's component classes, the swatch widgets included, to the registry the caller
 * passes in; it keeps no state, and a class left out is not registered by this call.
 */
#include "game/jobs/surface/paint/paint_job_components.h"

#include "engine/core/component_registry.h"
#include "game/jobs/surface/paint/job_paint.h"
#include "game/jobs/surface/paint/my_paint_from_code.h"
#include "game/jobs/surface/paint/pf_tool_paint.h"
#include "game/jobs/surface/paint/pf_ui_choose_color.h"
#include "game/jobs/surface/paint/ui_button_color.h"

namespace wb {

void RegisterPaintJobComponents(ComponentRegistry& registry) {
    registry.Add<JobPaint>();
    registry.Add<PfToolPaint>();
    registry.Add<MyPaintFromCode>();
    registry.Add<PfUIChooseColor>();
    registry.Add<UIButtonColor>();
}

}  // namespace wb
