#pragma once

#include <cstdint>

#include "app/autoplay/job_strategy.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace wb {

// Plays a screwdriver job: waits until the screwdriver is usable on a screw,
// presses, holds for the screw's driving time plus two frames and lifts, so
// the next screw gets a press of its own. A press the game did not take (it
// landed on an interface element) is lifted and tried again elsewhere.
class ScrewDriverStrategy final : public JobStrategy {
public:
    bool Handles(const JobBase& job) const override;
    void Step(const JobBase& job, const Camera& camera, Pointer& pointer) override;
    void Release(Pointer& pointer) override;

    bool fingerDown() const { return _down; }

private:
    void _Lift(Pointer& pointer);

    Ref<const JobBase> _job;
    bool _down = false;
    std::int32_t _framesDown = 0;
    std::int32_t _missedPresses = 0;
    vec2 _finger{0.0f};
};

}  // namespace wb
