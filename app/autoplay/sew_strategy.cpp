/*
 * Turns the path handler's progress into pointer events for one held finger. Step lifts the finger
 * when the tool cannot sew; otherwise it presses on one call and steers on later ones. _press,
 * _finger and _down carry the gesture between calls, so Release ends a press still down when the
 * strategy is left.
 */
#include "app/autoplay/sew_strategy.h"

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/input/pointer.h"
#include "game/jobs/shaping/sew/job_sew_mesh.h"
#include "game/jobs/shaping/sew/pf_tool_sew.h"

namespace wb {
namespace {

// Frames a held finger may move nothing before it presses again.
constexpr std::int32_t kSewStillFramesBeforeRetry = 8;

// The inner max keeps the upper bound from falling below the lower on a tiny screen, where clamp's
// result would be undefined.
vec2 SewFingerOnScreen(vec2 point, vec2 screen) {
    return glm::clamp(point, vec2(1.0f), glm::max(screen - vec2(1.0f), vec2(1.0f)));
}

}  // namespace

bool SewStrategy::Handles(const JobBase& job) const {
    return dynamic_cast<const JobSewMesh*>(&job) != nullptr;
}

void SewStrategy::Step(const JobBase& job, const Camera& camera, Pointer& pointer) {
    if (_job.get() != &job) {
        _Lift(pointer);
        _job = Ref<const JobBase>(&job);
    }
    const auto* sewJob = dynamic_cast<const JobSewMesh*>(&job);
    const PfToolSew* tool = sewJob ? sewJob->ToolSew() : nullptr;
    const InputHandlerMoveByPath* handler = tool ? tool->PathHandler() : nullptr;
    if (!handler || !job.JobStarted() || !tool->GetToolUsable() || !tool->gameObject().activeInHierarchy() ||
        handler->GetCurrentTime() >= 1.0f) {
        _Lift(pointer);
        return;
    }
    const vec2 screen = pointer.screenSize();
    if (!_down) {
        _press = SewFingerOnScreen(vec2(camera.WorldToScreenPoint(tool->transform().position())), screen);
        _finger = _press;
        pointer.PushPress(_press);
        _down = true;
        _stillFrames = 0;
        _lastProgress = handler->GetCurrentTime();
        return;
    }
    const float progress = handler->GetCurrentTime();
    // Only a rise in progress clears the count; the ninth still frame in a row lifts the finger,
    // and the next call that can sew presses at the tool's new position.
    if (progress > _lastProgress) {
        _stillFrames = 0;
    } else if (++_stillFrames > kSewStillFramesBeforeRetry) {
        _Lift(pointer);
        return;
    }
    _lastProgress = progress;
    const vec3 point = handler->GetCurrentPointAtPath();
    const vec2 along = vec2(camera.WorldToScreenPoint(point + handler->GetCurrentDirectionAtPath())) -
                       vec2(camera.WorldToScreenPoint(point));
    const float length = glm::length(along);
    // Negated so that a NaN length also returns here, before the division.
    if (!(length > 1e-3f)) return;
    // Measured from _press, not from the last finger position, so the lead does not grow: a seam
    // running right gives _press + (60, 0).
    _finger = SewFingerOnScreen(_press + along / length * kLeadPixels, screen);
    pointer.PushMove(_finger);
}

void SewStrategy::_Lift(Pointer& pointer) {
    if (_down) pointer.PushRelease(_finger);
    _down = false;
}

void SewStrategy::Release(Pointer& pointer) {
    _Lift(pointer);
    _job.reset();
}

}  // namespace wb
