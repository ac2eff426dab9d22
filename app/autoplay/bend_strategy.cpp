/*
 * Finds the drag handle of a bend job and leaves the pointer work to a DirectionSwipe, which holds
 * all the state.
 */
#include "app/autoplay/bend_strategy.h"

#include "game/jobs/surface/bend/job_apply_bend.h"
#include "game/jobs/surface/bend/pf_tool_bendable_object.h"

namespace wb {

bool BendStrategy::Handles(const JobBase& job) const {
    return dynamic_cast<const JobApplyBend*>(&job) != nullptr;
}

void BendStrategy::Step(const JobBase& job, const Camera& camera, Pointer& pointer) {
    const auto* bend = dynamic_cast<const JobApplyBend*>(&job);
    const PfToolBendableObject* handle = bend ? bend->ToolBendableObject() : nullptr;
    const InputHandlerMoveByDirection* handler = handle ? handle->DirectionHandler() : nullptr;
    // A missing link anywhere from job to handler ends here, and the swipe is released so that it
    // does not outlive its handle.
    if (!handler) {
        _swipe.Release(pointer);
        return;
    }
    _swipe.Step(*handler, job.JobStarted() && handle->GetToolUsable(), camera, pointer);
}

}  // namespace wb
