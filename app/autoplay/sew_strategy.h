#pragma once

#include <cstdint>

#include "app/autoplay/job_strategy.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace wb {

// Plays the sew mesh job: presses at the sewing tool and holds the finger
// kLeadPixels ahead of the press along the seam's on-screen direction at the
// present progress, so the path handler keeps sewing. A press that moves
// nothing for a few frames is lifted and made again.
class SewStrategy final : public JobStrategy {
public:
    static constexpr float kLeadPixels = 60.0f;

    bool Handles(const JobBase& job) const override;
    void Step(const JobBase& job, const Camera& camera, Pointer& pointer) override;
    void Release(Pointer& pointer) override;

    bool fingerDown() const { return _down; }

private:
    void _Lift(Pointer& pointer);

    Ref<const JobBase> _job;
    bool _down = false;
    vec2 _press{0.0f};
    vec2 _finger{0.0f};
    float _lastProgress = 0;
    std::int32_t _stillFrames = 0;
};

}  // namespace wb
