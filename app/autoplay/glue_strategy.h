#pragma once

#include <cstdint>

#include "app/autoplay/job_strategy.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace wb {

// Plays a glue-spreading job: the finger stays down and rubs the bottle's
// working point in small circles over the glue targets, one after another,
// until the job completes.
class GlueStrategy final : public JobStrategy {
public:
    bool Handles(const JobBase& job) const override;
    void Step(const JobBase& job, const Camera& camera, Pointer& pointer) override;
    void Release(Pointer& pointer) override;

private:
    void _Lift(Pointer& pointer);

    Ref<const JobBase> _job;
    bool _down = false;
    std::int32_t _frame = 0;
    vec2 _finger{0.0f};
};

// Plays a glue-drop job: holds the finger down until a drop is full, lifts,
// and presses again for the next, until the job completes.
class GlueDropStrategy final : public JobStrategy {
public:
    bool Handles(const JobBase& job) const override;
    void Step(const JobBase& job, const Camera& camera, Pointer& pointer) override;
    void Release(Pointer& pointer) override;

private:
    void _Lift(Pointer& pointer);

    Ref<const JobBase> _job;
    bool _down = false;
    std::size_t _dropsAtPress = 0;
    std::int32_t _framesDown = 0;
    vec2 _finger{0.0f};
};

}  // namespace wb
