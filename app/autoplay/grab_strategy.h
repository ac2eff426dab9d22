#pragma once

#include <cstdint>

#include "app/autoplay/job_strategy.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace wb {

class JobGrabAndDrop;
class PfObjectContainer;
class PfObjectInteractable;

// Plays a grab-and-drop job: with the finger down it steers until the
// hand's screen point lies on the next object still to carry, holds still
// until the hand has it, steers the hand to a container of the object's id
// and lifts once the ray through the hand meets that container first. A
// press the game did not take is lifted and tried again.
class GrabStrategy final : public JobStrategy {
public:
    bool Handles(const JobBase& job) const override;
    void Step(const JobBase& job, const Camera& camera, Pointer& pointer) override;
    void Release(Pointer& pointer) override;

    bool fingerDown() const { return _down; }

    // The next object to carry, in the job's order; nullptr when none is left.
    static const PfObjectInteractable* NextObject(const JobGrabAndDrop& job);
    // A container of the object's id in the job's level, the job's own first.
    static const PfObjectContainer* ContainerFor(const JobGrabAndDrop& job,
                                                 const PfObjectInteractable& object);

private:
    void _Lift(Pointer& pointer);

    Ref<const JobBase> _job;
    bool _down = false;
    std::int32_t _framesDown = 0;
    std::int32_t _restFrames = 0;
    vec2 _finger{0.0f};
};

}  // namespace wb
