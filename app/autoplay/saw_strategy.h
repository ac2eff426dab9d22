#pragma once

#include <cstdint>

#include "app/autoplay/job_strategy.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace wb {

class PfObjectAssembly;
class PfToolTableSaw;

// Plays a saw-and-assembly job through the pointer: each frame after the
// board starts moving it takes the guide line's signed distance to the blade
// plane and presses when the board will have carried the line onto the
// blade in this frame; it holds 0.55 s, releases, and waits for the next
// board.
class SawStrategy final : public JobStrategy {
public:
    bool Handles(const JobBase& job) const override;
    void Step(const JobBase& job, const Camera& camera, Pointer& pointer) override;
    void Release(Pointer& pointer) override;

    // Signed distance of the board's guide line from the blade plane, along
    // the plane's normal (the board moves against it); false without a line.
    static bool GuideDistance(const PfToolTableSaw& saw, const PfObjectAssembly& board, float& distance);

    bool fingerDown() const { return _down; }

    static constexpr float kHoldSeconds = 0.55f;

private:
    void _Lift(Pointer& pointer);

    Ref<const JobBase> _job;
    Ref<const PfObjectAssembly> _sawnBoard;
    bool _down = false;
    float _held = 0;
    vec2 _finger{0.0f};
};

}  // namespace wb
