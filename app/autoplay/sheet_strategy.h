#pragma once

#include "app/autoplay/direction_swipe.h"
#include "app/autoplay/job_strategy.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace wb {

// Plays a sheet job as a player trying the chooser would: first a tap on
// the next material after the one the job starts with, then one swipe
// along the roller's line until the sheet is down.
class SheetStrategy final : public JobStrategy {
public:
    bool Handles(const JobBase& job) const override;
    void Step(const JobBase& job, const Camera& camera, Pointer& pointer) override;
    void Release(Pointer& pointer) override;

    const DirectionSwipe& swipe() const { return _swipe; }

private:
    // True while the tap on the chooser is still under way.
    bool _PickMaterial(const JobBase& job, Pointer& pointer);

    DirectionSwipe _swipe;
    Ref<const JobBase> _job;
    bool _picked = false;
    bool _tapDown = false;
    vec2 _tap{0.0f};
};

}  // namespace wb
