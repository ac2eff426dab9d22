#pragma once

#include "app/autoplay/direction_swipe.h"
#include "app/autoplay/job_strategy.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace wb {

// Plays the needle sew job: taps the next needle point's screen position
// (press, then release on the same spot the next frame) whenever the needle
// is usable again after its flight, and once the needle is sealing swipes
// its direction handler with the shared swipe.
class NeedleStrategy final : public JobStrategy {
public:
    bool Handles(const JobBase& job) const override;
    void Step(const JobBase& job, const Camera& camera, Pointer& pointer) override;
    void Release(Pointer& pointer) override;

private:
    void _Lift(Pointer& pointer);

    DirectionSwipe _swipe;
    Ref<const JobBase> _job;
    bool _tapDown = false;
    vec2 _tapAt{0.0f};
};

}  // namespace wb
