/*
 * Runs the base job's start to its end, then at once reports completion.
 */
#include "game/jobs/framework/job_empty.h"

namespace wb {

Sequence JobEmpty::CoroutineStartJob() {
    co_await JobBase::CoroutineStartJob();
    _InvokeOnJobCompleteEvent(true, vec3(0.0f), 0);
}

}  // namespace wb
