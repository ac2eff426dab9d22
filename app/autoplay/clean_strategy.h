#pragma once

#include "app/autoplay/job_strategy.h"
#include "app/autoplay/surface_sweep.h"
#include "engine/core/ref.h"

namespace wb {

// Plays a clean job: sweeps the cleaner or grinder in rows over the screen
// outline of the dirty pieces, pass after pass, until the job completes.
class CleanStrategy final : public JobStrategy {
public:
    bool Handles(const JobBase& job) const override;
    void Step(const JobBase& job, const Camera& camera, Pointer& pointer) override;
    void Release(Pointer& pointer) override;

private:
    Ref<const JobBase> _job;
    SurfaceSweep _sweep;
};

}  // namespace wb
