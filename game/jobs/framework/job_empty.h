#pragma once

#include "game/jobs/framework/job_base.h"

namespace wb {

// A job with no work: a step of its own for its camera view and move
// sequences. It completes as soon as it has started, with the completion
// effect at the world origin, and leaves its target furniture visible.
class JobEmpty final : public JobBase {
    WB_COMPONENT(JobEmpty)

    Sequence CoroutineStartJob() override;

protected:
    void _MyAwake() override {}
};

}  // namespace wb
