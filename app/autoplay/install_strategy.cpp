/*
 * Carries one part at a time from where it lies to a free place, as a small state machine that
 * Step advances once a frame. With the finger up, Step sits out any rest frames, then presses on
 * the first part that has a free place, shows on screen and is the first thing its own ray hits.
 * With the finger down, it checks that the drag handler really holds that part, moves the finger
 * towards the place and lifts on arrival. The chosen part, the place and the finger position carry
 * over between frames, and _Lift is the one way back to the finger-up state.
 */
#include "app/autoplay/install_strategy.h"

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/frame/util_collision_delegator.h"
#include "game/jobs/assembly/install/input_handler_drag_and_install.h"
#include "game/jobs/assembly/install/job_install_by_drag_and_drop.h"
#include "game/jobs/assembly/install/pf_installing_object_by_drag.h"
#include "game/jobs/assembly/install/pf_installing_object_target_position.h"
#include "game/jobs/assembly/install/pf_tool_install_by_drag.h"

namespace wb {
namespace {

// Frames after a press by which the part must be in the hand.
constexpr std::int32_t kInstallPressGraceFrames = 2;
// Frames to wait after a drop, while the part glides.
constexpr std::int32_t kInstallRestFrames = 24;

// Drops the depth of the projected point and keeps only x and y, which is what the pointer works
// in.
vec2 ScreenPoint(const Camera& camera, const vec3& world) {
    return vec2(camera.WorldToScreenPoint(world));
}

// The middle of the collider a part or place is found by, else its origin.
vec3 AimPoint(const Collider* collider, const Transform& fallback) {
    if (!collider) return fallback.position();
    const auto bounds = collider->bounds();
    return 0.5f * (bounds.min + bounds.max);
}

// Whether the ray through the part's aim point meets the part first.
bool IsFirstHit(const JobBase& job, const Camera& camera, const PfInstallingObjectByDrag& part) {
    PhysicsWorld* physics = PhysicsWorld::Of(job.world());
    if (!physics) return false;
    RaycastHit hit;
    const vec2 at = ScreenPoint(camera, AimPoint(part.PartCollider(), part.transform()));
    if (!physics->Raycast(camera.ScreenPointToRay(at), hit)) return false;
    const Collider* collider = hit.collider.get();
    return collider &&
           UtilCollisionDelegator::FindComponent<PfInstallingObjectByDrag>(collider->gameObject()) == &part;
}

// Keeps one pixel clear of each edge, the same margin the drag goal is clamped to: on a screen
// 1080 wide, x may run from 1 to 1079.
bool OnScreen(vec2 point, vec2 screen) {
    return point.x >= 1 && point.y >= 1 && point.x <= screen.x - 1 && point.y <= screen.y - 1;
}

}  // namespace

bool InstallStrategy::Handles(const JobBase& job) const {
    return dynamic_cast<const JobInstallByDragAndDrop*>(&job) != nullptr;
}

// A place counts as free while it holds no installing object and is active in the scene. The
// result is a plain pointer, which Step wraps in a Ref before keeping it across frames.
const PfInstallingObjectTargetPosition* InstallStrategy::FreePlaceFor(const JobInstallByDragAndDrop& job,
                                                                      const PfInstallingObjectByDrag& part) {
    for (const Ref<PfInstallingObjectTargetPosition>& place : job.InstallableFor(&part))
        if (place && !place->HasInstallingObject() && place->gameObject().activeInHierarchy())
            return place.get();
    return nullptr;
}

void InstallStrategy::Step(const JobBase& job, const Camera& camera, Pointer& pointer) {
    if (_job.get() != &job) {
        _Lift(pointer);
        _job = Ref<const JobBase>(&job);
        // A rest left over from the previous job would only delay the first press of this one.
        _restFrames = 0;
    }
    const auto* installJob = dynamic_cast<const JobInstallByDragAndDrop*>(&job);
    const PfToolInstallByDrag* tool = installJob ? installJob->InstallTool() : nullptr;
    const InputHandlerDragAndInstall* handler = tool ? tool->InputDrag() : nullptr;
    // This also runs in the middle of a drag: when the tool stops being usable, the finger lifts
    // and the part and place are forgotten, so a later frame chooses afresh.
    if (!installJob || !handler || !job.JobStarted() || !tool->GetToolUsable()) {
        _Lift(pointer);
        return;
    }
    const vec2 screen = pointer.screenSize();
    if (!_down) {
        if (_restFrames > 0) {
            --_restFrames;
            return;
        }
        for (const Ref<PfInstallingObjectByDrag>& candidate : installJob->InstallingObjects()) {
            const PfInstallingObjectByDrag* part = candidate.get();
            if (!part || part->IsInstalled() || !part->gameObject().activeInHierarchy()) continue;
            const PfInstallingObjectTargetPosition* place = FreePlaceFor(*installJob, *part);
            const vec2 at = ScreenPoint(camera, AimPoint(part->PartCollider(), part->transform()));
            // A part that fails a test is passed over rather than waited for, so one covered by
            // another part does not block those behind it. If none qualifies, no event is queued
            // and the next frame searches again.
            if (!place || !OnScreen(at, screen) || !IsFirstHit(job, camera, *part)) continue;
            _part = Ref<const PfInstallingObjectByDrag>(part);
            _place = Ref<const PfInstallingObjectTargetPosition>(place);
            _finger = at;
            pointer.PushPress(_finger);
            _down = true;
            _framesDown = 0;
            return;
        }
        return;
    }
    ++_framesDown;
    const PfInstallingObjectByDrag* part = _part.get();
    const PfInstallingObjectTargetPosition* place = _place.get();
    // Frames 1 and 2 after the press go unchecked, to give the handler time to pick the part up;
    // from frame 3 on it must be dragging exactly this part. No rest follows a miss, so the next
    // frame may press again.
    if (!part || !place || (_framesDown > kInstallPressGraceFrames && handler->DraggingObject() != part)) {
        // The press missed the part, or the part is gone: start over.
        _Lift(pointer);
        return;
    }
    // The goal is projected anew each frame, so it follows a camera or place that moves during the
    // drag.
    const vec2 goal =
        glm::clamp(ScreenPoint(camera, place->transform().position()), vec2(1.0f), screen - 1.0f);
    const vec2 way = goal - _finger;
    const float length = glm::length(way);
    // The lift comes a frame after the move that reached the goal. A way of 100 pixels takes moves
    // of 30, 30, 30 and 10, and the fifth frame finds no distance left and releases.
    if (length < 0.5f) {
        _Lift(pointer);
        _restFrames = kInstallRestFrames;
        return;
    }
    // Scaling the whole vector caps the step length without changing its direction.
    _finger += length > kMaxStepPixels ? way * (kMaxStepPixels / length) : way;
    pointer.PushMove(_finger);
}

void InstallStrategy::Release(Pointer& pointer) {
    _Lift(pointer);
    _job.reset();
}

// Can be called with the finger up: it then queues no release and only clears the state.
// _restFrames is left alone, since only a finished drop sets it.
void InstallStrategy::_Lift(Pointer& pointer) {
    if (_down) pointer.PushRelease(_finger);
    _down = false;
    _framesDown = 0;
    _part.reset();
    _place.reset();
}

}  // namespace wb
