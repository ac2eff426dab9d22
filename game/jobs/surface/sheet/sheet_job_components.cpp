/*
 * Adds the sheet job, its roller tool and its chooser to the registry passed in, and keeps no
 * state of its own.
 */
#include "game/jobs/surface/sheet/sheet_job_components.h"

#include "engine/core/component_registry.h"
#include "game/jobs/surface/sheet/job_apply_sheet.h"
#include "game/jobs/surface/sheet/pf_tool_sheet.h"
#include "game/jobs/surface/sheet/pf_ui_choose_sheet.h"

namespace wb {

void RegisterSheetJobComponents(ComponentRegistry& registry) {
    registry.Add<JobApplySheet>();
    registry.Add<PfToolSheet>();
    registry.Add<PfUIChooseSheet>();
}

}  // namespace wb
