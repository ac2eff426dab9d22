#pragma once

#include <cstdint>

#include "app/autoplay/job_strategy.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace wb {

class JobInstallByDragAndDrop;
class PfInstallingObjectByDrag;
class PfInstallingObjectTargetPosition;

// Plays an install job: presses on the first part (in the job's order) not
// yet installed that its own ray cast finds as the first hit, drags it in
// steps of at most 30 pixels to a free place of its id and releases there.
// A press the game did not take is lifted and tried again.
class InstallStrategy final : public JobStrategy {
public:
    static constexpr float kMaxStepPixels = 30.0f;

    bool Handles(const JobBase& job) const override;
    void Step(const JobBase& job, const Camera& camera, Pointer& pointer) override;
    void Release(Pointer& pointer) override;

    bool fingerDown() const { return _down; }

    // The first free place with the part's id, in the job's order.
    static const PfInstallingObjectTargetPosition* FreePlaceFor(const JobInstallByDragAndDrop& job,
                                                                const PfInstallingObjectByDrag& part);

private:
    void _Lift(Pointer& pointer);

    Ref<const JobBase> _job;
    Ref<const PfInstallingObjectByDrag> _part;
    Ref<const PfInstallingObjectTargetPosition> _place;
    bool _down = false;
    std::int32_t _framesDown = 0;
    std::int32_t _restFrames = 0;
    vec2 _finger{0.0f};
};

}  // namespace wb
