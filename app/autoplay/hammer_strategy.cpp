#include "app/autoplay/hammer_strategy.h"

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/input/pointer.h"
#include "game/jobs/assembly/job_hammer.h"
#include "game/jobs/assembly/pf_nail.h"
#include "game/jobs/assembly/pf_tool_hammer.h"
#include "game/jobs/framework/input_handler_move_on_collider.h"

namespace wb {
namespace {

// Share of the remaining screen distance the finger makes up each frame. The
// hammer's target follows the finger within the frame, so this settles the
// target in a few frames without overshoot; the hammer then eases after it.
constexpr float kSteerGain = 0.6f;
// Frames after a press by which the hammer must be swinging.
constexpr std::int32_t kPressGraceFrames = 2;

vec2 OnScreen(const Camera& camera, const vec3& world) {
    return vec2(camera.WorldToScreenPoint(world));
}

vec2 KeepOnScreen(vec2 point, vec2 screen) {
    return glm::clamp(point, vec2(1.0f), glm::max(screen - vec2(1.0f), vec2(1.0f)));
}

}  // namespace

bool HammerStrategy::Handles(const JobBase& job) const {
    return dynamic_cast<const JobHammer*>(&job) != nullptr;
}

const PfNail* HammerStrategy::NextNail(const JobHammer& job) {
    for (const Ref<PfNail>& nail : job.Nails()) {
        const PfNail* candidate = nail.get();
        if (candidate && candidate->gameObject().activeInHierarchy() && !job.IsNailFinished(candidate))
            return candidate;
    }
    return nullptr;
}

vec2 HammerStrategy::_AimOnScreen(const PfToolHammer& hammer, const Camera& camera) {
    if (const InputHandlerMoveOnCollider* handler = hammer.InputHandlerOnCollider())
        return OnScreen(camera, handler->GetPosition());
    return OnScreen(camera, hammer.transform().position());
}

void HammerStrategy::Step(const JobBase& job, const Camera& camera, Pointer& pointer) {
    if (_job.get() != &job) {
        // Another job: whatever the finger held belonged to the last one.
        _Lift(pointer);
        _job = Ref<const JobBase>(&job);
    }
    const auto* hammerJob = dynamic_cast<const JobHammer*>(&job);
    const PfToolHammer* hammer = hammerJob ? hammerJob->Hammer() : nullptr;
    const PfNail* next = hammerJob && job.JobStarted() ? NextNail(*hammerJob) : nullptr;
    if (!hammer || !next || !hammer->gameObject().activeInHierarchy()) {
        _Lift(pointer);
        return;
    }

    const vec2 screen = pointer.screenSize();
    // The hammer works at the finger plus the tool's touch offset.
    const vec2 touchOffset = hammer->GetTouchSimulatedPosition(vec2(0.0f));
    if (!_down) {
        // Press where the hammer already works, so it does not jump.
        _finger = KeepOnScreen(OnScreen(camera, hammer->transform().position()) - touchOffset, screen);
        pointer.PushPress(_finger);
        _down = true;
        _framesDown = 0;
        return;
    }
    if (++_framesDown > kPressGraceFrames && !hammer->IsHammerHitting()) {
        // The press never reached the hammer: lift now, press again next frame.
        _Lift(pointer);
        return;
    }
    _finger = KeepOnScreen(_finger + kSteerGain * (OnScreen(camera, next->transform().position()) -
                                                   _AimOnScreen(*hammer, camera)),
                           screen);
    pointer.PushMove(_finger);
}

void HammerStrategy::Release(Pointer& pointer) {
    _Lift(pointer);
    _job.reset();
}

void HammerStrategy::_Lift(Pointer& pointer) {
    if (_down) pointer.PushRelease(_finger);
    _down = false;
    _framesDown = 0;
}

}  // namespace wb
