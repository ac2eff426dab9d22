/*
 * Drives screws with one timed press each. Step waits with the finger up until the tool is usable
 * and connected to a screw, presses, then counts frames until the screw's needed time is covered.
 * A press that leaves the tool idle counts as missed, and the count of misses moves the next press
 * sideways. The camera is not used, as the press need not aim at the screw.
 */
#include "app/autoplay/screwdriver_strategy.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "game/jobs/assembly/screwdriver/job_screw_driver.h"
#include "game/jobs/assembly/screwdriver/pf_screw.h"
#include "game/jobs/assembly/screwdriver/pf_tool_screw_driver.h"

namespace wb {
namespace {

// Frames after a press by which the screwdriver must be driving.
constexpr std::int32_t kScrewPressGraceFrames = 2;
// Frames held beyond the screw's own time.
constexpr std::int32_t kScrewExtraFrames = 2;

}  // namespace

bool ScrewDriverStrategy::Handles(const JobBase& job) const {
    return dynamic_cast<const JobScrewDriver*>(&job) != nullptr;
}

void ScrewDriverStrategy::Step(const JobBase& job, const Camera&, Pointer& pointer) {
    if (_job.get() != &job) {
        _Lift(pointer);
        _job = Ref<const JobBase>(&job);
        _missedPresses = 0;
    }
    const auto* screwJob = dynamic_cast<const JobScrewDriver*>(&job);
    const PfToolScrewDriver* tool = screwJob ? screwJob->ScrewDriver() : nullptr;
    const PfScrew* screw = tool ? tool->ConnectedScrew() : nullptr;
    if (!_down) {
        if (!job.JobStarted() || !tool || !screw || !tool->GetToolUsable() ||
            !tool->gameObject().activeInHierarchy())
            return;
        // Anywhere does; a press that missed moves along the lower third.
        const vec2 screen = pointer.screenSize();
        // The share of the width goes 0.5, 0.6, 0.7, 0.8 with each miss and then starts over at
        // 0.5.
        _finger = vec2(screen.x * (0.5f + 0.1f * static_cast<float>(_missedPresses % 4)), screen.y * 0.3f);
        pointer.PushPress(_finger);
        _down = true;
        _framesDown = 0;
        return;
    }
    ++_framesDown;
    if (_framesDown > kScrewPressGraceFrames && tool && tool->GetToolUsable() &&
        !tool->IsScrewDriverWorking()) {
        ++_missedPresses;
        _Lift(pointer);
        return;
    }
    const float step = job.world().time().deltaTime;
    const float needed = screw ? screw->NeededScrewTime() : 0.0f;
    // Rounds up so that the hold is not cut short: 0.5 s at 1/64 s a frame gives 32 frames, plus 2
    // makes 34. A zero frame time would divide by zero, so only the extra frames count then.
    const auto holdFrames = step > 0 ? static_cast<std::int32_t>(std::ceil(needed / step)) + kScrewExtraFrames
                                     : kScrewExtraFrames;
    if (_framesDown >= holdFrames || !screw) _Lift(pointer);
}

// _missedPresses can stay as it is, because forgetting the job makes the next Step treat its job
// as new and set the count to zero.
void ScrewDriverStrategy::Release(Pointer& pointer) {
    _Lift(pointer);
    _job.reset();
}

void ScrewDriverStrategy::_Lift(Pointer& pointer) {
    if (_down) pointer.PushRelease(_finger);
    _down = false;
    _framesDown = 0;
}

}  // namespace wb
