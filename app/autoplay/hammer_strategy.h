#pragma once

#include <cstdint>

#include "app/autoplay/job_strategy.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace wb {

class JobHammer;
class PfNail;
class PfToolHammer;

// Plays a hammer job: while the job runs and has a nail not yet driven in,
// the finger stays down (the hammer swings in its own rhythm) and drags the
// hammer's working point onto the first such nail in the job's order; it
// lifts when the job is done or not started. A press the game did not take
// (it landed on an interface element) is lifted and tried again.
class HammerStrategy final : public JobStrategy {
public:
    bool Handles(const JobBase& job) const override;
    void Step(const JobBase& job, const Camera& camera, Pointer& pointer) override;
    void Release(Pointer& pointer) override;

    bool fingerDown() const { return _down; }
    vec2 finger() const { return _finger; }

    // The first nail of the job, in its order, still to be driven in; nullptr
    // when every nail is in.
    static const PfNail* NextNail(const JobHammer& job);

private:
    void _Lift(Pointer& pointer);
    // Where the hammer is heading on screen: its handler's target, else the
    // hammer itself.
    static vec2 _AimOnScreen(const PfToolHammer& hammer, const Camera& camera);

    Ref<const JobBase> _job;
    bool _down = false;
    std::int32_t _framesDown = 0;
    vec2 _finger{0.0f};
};

}  // namespace wb
