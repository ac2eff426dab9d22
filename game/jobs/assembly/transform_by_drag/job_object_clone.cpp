/*
 * Runs the base start sequence, then at once reports the job complete, at the tool's position or,
 * without a tool, at the job's own.
 */
#include "game/jobs/assembly/transform_by_drag/job_object_clone.h"

namespace wb {

Sequence JobObjectClone::CoroutineStartJob() {
    const Ref<JobObjectClone> self(this);
    co_await JobBase::CoroutineStartJob();
    if (!self) co_return;
    const PfToolBase* tool = Tool();
    _InvokeOnJobCompleteEvent(true, tool ? tool->transform().position() : transform().position(), 0);
}

}  // namespace wb
