#pragma once

#include "app/autoplay/direction_swipe.h"
#include "app/autoplay/job_strategy.h"

namespace wb {

// Plays a slice job: one swipe along the knife's direction (in several
// strokes when it does not fit on the screen) until the cut is made.
class SliceStrategy final : public JobStrategy {
public:
    bool Handles(const JobBase& job) const override;
    void Step(const JobBase& job, const Camera& camera, Pointer& pointer) override;
    void Release(Pointer& pointer) override { _swipe.Release(pointer); }

    const DirectionSwipe& swipe() const { return _swipe; }

private:
    DirectionSwipe _swipe;
};

}  // namespace wb
