#pragma once

#include <cstdint>

#include "app/autoplay/job_strategy.h"
#include "app/autoplay/surface_sweep.h"
#include "engine/core/ref.h"

namespace wb {

// Plays a paint job: sweeps the can once over the screen outline of what is
// to be painted (the job's furniture and a handed-over piece), then lifts
// the finger and taps the finish button.
class PaintStrategy final : public JobStrategy {
public:
    bool Handles(const JobBase& job) const override;
    void Step(const JobBase& job, const Camera& camera, Pointer& pointer) override;
    void Release(Pointer& pointer) override;

private:
    Ref<const JobBase> _job;
    SurfaceSweep _sweep;
    bool _swept = false;
    std::int32_t _waitFrames = 0;
};

}  // namespace wb
