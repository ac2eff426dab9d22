/*
 * Plays the needle job in two phases chosen by the tool's sealing state. Before sealing, Step taps
 * needle points, with the press in one frame and the release in the next; during sealing it hands
 * each frame to the shared swipe. The tap and the swipe use the same pointer, so a tap still down
 * is lifted before the swipe starts.
 */
#include "app/autoplay/needle_strategy.h"

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/input/pointer.h"
#include "game/jobs/shaping/needle/job_needle_sew.h"
#include "game/jobs/shaping/needle/pf_needle_point.h"
#include "game/jobs/shaping/needle/pf_tool_needle_sew.h"

namespace wb {

bool NeedleStrategy::Handles(const JobBase& job) const {
    return dynamic_cast<const JobNeedleSew*>(&job) != nullptr;
}

void NeedleStrategy::Step(const JobBase& job, const Camera& camera, Pointer& pointer) {
    if (_job.get() != &job) {
        _Lift(pointer);
        _swipe.Release(pointer);
        _job = Ref<const JobBase>(&job);
    }
    const auto* needleJob = dynamic_cast<const JobNeedleSew*>(&job);
    const PfToolNeedleSew* needle = needleJob ? needleJob->Needle() : nullptr;
    if (!needle || !job.JobStarted()) {
        _Lift(pointer);
        _swipe.Release(pointer);
        return;
    }
    const bool usable = needle->GetToolUsable() && needle->gameObject().activeInHierarchy();
    if (needle->IsNeedleSealing()) {
        _Lift(pointer);
        if (const InputHandlerMoveByDirection* handler = needle->DirectionHandler())
            _swipe.Step(*handler, usable, camera, pointer);
        return;
    }
    // Comes before the checks on the needle's flight, so that the release goes out even when the
    // press has already sent the needle off.
    if (_tapDown) {
        _Lift(pointer);
        return;
    }
    // A negative index turns into a very large number here and fails the size test, so it ends up
    // as no next point.
    const auto index = static_cast<std::size_t>(needleJob->CurrentNeedlePoint());
    const auto& points = needleJob->NeedlePoints();
    const PfNeedlePoint* next = index < points.size() ? points[index].get() : nullptr;
    if (!usable || needle->IsFlying() || !next || !next->gameObject().activeInHierarchy()) return;
    _tapAt = vec2(camera.WorldToScreenPoint(next->GetNeedPointPosition()));
    pointer.PushPress(_tapAt);
    _tapDown = true;
}

// Releases at the stored position, not a newly projected one, so the tap does not turn into a drag
// if the view moves.
void NeedleStrategy::_Lift(Pointer& pointer) {
    if (_tapDown) pointer.PushRelease(_tapAt);
    _tapDown = false;
}

void NeedleStrategy::Release(Pointer& pointer) {
    _Lift(pointer);
    _swipe.Release(pointer);
    _job.reset();
}

}  // namespace wb
