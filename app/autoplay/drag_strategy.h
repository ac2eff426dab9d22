#pragma once

#include "app/autoplay/direction_swipe.h"
#include "app/autoplay/job_strategy.h"
#include "engine/core/ref.h"

namespace wb {

// Plays the drag jobs: a repair or a transform is swiped with the shared
// direction swipe while its drag tool is usable; the clone step needs no
// input, so the finger stays up until it reports.
class DragStrategy final : public JobStrategy {
public:
    bool Handles(const JobBase& job) const override;
    void Step(const JobBase& job, const Camera& camera, Pointer& pointer) override;
    void Release(Pointer& pointer) override;

    const DirectionSwipe& swipe() const { return _swipe; }

private:
    DirectionSwipe _swipe;
    Ref<const JobBase> _job;
};

}  // namespace wb
