/*
 * Looks up the drag tool behind a repair or transform job each frame and passes its direction
 * handler to the shared swipe, which does the pressing and moving. The job is held only to notice
 * a change, and then the old stroke is lifted before the new job's first one.
 */
#include "app/autoplay/drag_strategy.h"

#include "engine/core/game_object.h"
#include "game/jobs/assembly/transform_by_drag/job_object_clone.h"
#include "game/jobs/assembly/transform_by_drag/job_repair_by_drag.h"
#include "game/jobs/assembly/transform_by_drag/job_transform_object_by_drag.h"
#include "game/jobs/assembly/transform_by_drag/pf_tool_transform_by_drag.h"

namespace wb {
namespace {

const PfToolTransformByDrag* DragToolOf(const JobBase& job) {
    if (const auto* repair = dynamic_cast<const JobRepairByDrag*>(&job)) return repair->DragTool();
    if (const auto* move = dynamic_cast<const JobTransformObjectByDrag*>(&job)) return move->DragTool();
    return nullptr;
}

}  // namespace

bool DragStrategy::Handles(const JobBase& job) const {
    return dynamic_cast<const JobRepairByDrag*>(&job) ||
           dynamic_cast<const JobTransformObjectByDrag*>(&job) || dynamic_cast<const JobObjectClone*>(&job);
}

void DragStrategy::Step(const JobBase& job, const Camera& camera, Pointer& pointer) {
    if (_job.get() != &job) {
        _swipe.Release(pointer);
        _job = Ref<const JobBase>(&job);
    }
    const PfToolTransformByDrag* tool = DragToolOf(job);
    const InputHandlerMoveByDirection* handler = tool ? tool->DirectionHandler() : nullptr;
    // A clone job comes through here: Handles accepts it, but DragToolOf has no tool for it.
    if (!handler) {
        _swipe.Release(pointer);
        return;
    }
    // An unusable tool is still passed on: the swipe then lifts the finger but remembers the
    // handler.
    const bool usable = job.JobStarted() && tool->GetToolUsable() && tool->gameObject().activeInHierarchy();
    _swipe.Step(*handler, usable, camera, pointer);
}

void DragStrategy::Release(Pointer& pointer) {
    _swipe.Release(pointer);
    _job.reset();
}

}  // namespace wb
