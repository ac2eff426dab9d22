#pragma once

#include "app/autoplay/direction_swipe.h"
#include "app/autoplay/job_strategy.h"

namespace wb {

// Plays a bend job: one swipe along the drag handle's direction until the
// part is bent all the way.
class BendStrategy final : public JobStrategy {
public:
    bool Handles(const JobBase& job) const override;
    void Step(const JobBase& job, const Camera& camera, Pointer& pointer) override;
    void Release(Pointer& pointer) override { _swipe.Release(pointer); }

    const DirectionSwipe& swipe() const { return _swipe; }

private:
    DirectionSwipe _swipe;
};

}  // namespace wb
