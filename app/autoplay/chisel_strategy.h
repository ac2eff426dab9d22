#pragma once

#include <cstdint>

#include "app/autoplay/job_strategy.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace wb {

class PfToolChisel;

// Plays the chisel job: picks the start-line position with the most fresh
// material (its own ten-ray test at that position), slides the
// chisel there with a drag along the start line (across the screen for
// horizontal dragging, up or down it for vertical), then swipes along the
// cutting direction until the slab flies off, and again until the job ends.
class ChiselStrategy final : public JobStrategy {
public:
    bool Handles(const JobBase& job) const override;
    void Step(const JobBase& job, const Camera& camera, Pointer& pointer) override;
    void Release(Pointer& pointer) override;

    // The start-line position (0 to 1) whose line has the most rays over
    // fresh material, the nearest to the chisel's of those; negative when
    // there is none.
    static float FreshPosition(const PfToolChisel& chisel);

private:
    enum class Phase : std::uint8_t { Idle, Slide, Cut };
    void _Lift(Pointer& pointer);

    Ref<const JobBase> _job;
    Phase _phase = Phase::Idle;
    bool _down = false;
    vec2 _finger{0.0f};
    vec2 _goal{0.0f};
    bool _cutStarted = false;
    std::int32_t _frames = 0;
};

}  // namespace wb
