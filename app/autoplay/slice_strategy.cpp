/*
 * Hands each frame of a slice job to a DirectionSwipe, which holds the gesture's state, and
 * releases it when the job offers no knife or direction handler.
 */
#include "app/autoplay/slice_strategy.h"

#include "game/jobs/shaping/slice/job_slice.h"
#include "game/jobs/shaping/slice/pf_tool_slice.h"

namespace wb {

bool SliceStrategy::Handles(const JobBase& job) const {
    return dynamic_cast<const JobSlice*>(&job) != nullptr;
}

void SliceStrategy::Step(const JobBase& job, const Camera& camera, Pointer& pointer) {
    const auto* slice = dynamic_cast<const JobSlice*>(&job);
    const PfToolSlice* knife = slice ? slice->ToolSlice() : nullptr;
    const InputHandlerMoveByDirection* handler = knife ? knife->DirectionHandler() : nullptr;
    if (!handler) {
        _swipe.Release(pointer);
        return;
    }
    // An unusable knife still reaches the swipe, as a false flag, instead of skipping the call.
    _swipe.Step(*handler, job.JobStarted() && knife->GetToolUsable(), camera, pointer);
}

}  // namespace wb
