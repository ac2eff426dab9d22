/*
 * Spins the tool while the finger is down and feeds frame time into the connected screw until it
 * is in. The press and release callbacks switch the effects and _isScrewDriverWorking; the driving
 * itself happens in the update, which also needs a usable tool and a connected screw. A finished
 * screw is let go, and driving rests until another is connected.
 */
#include "game/jobs/assembly/screwdriver/pf_tool_screw_driver.h"

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "game/audio/audio_manager.h"
#include "game/jobs/assembly/screwdriver/pf_screw.h"
#include "game/jobs/framework/obstacle_rotation_by_offset.h"
#include "game/ui/pool_access.h"

namespace wb {
namespace {

// Seconds; the move, the turn and the wait share it so that they end together.
constexpr float kMoveOntoFirstScrew = 0.4f;

}  // namespace

void PfToolScrewDriver::_MyAwake() {
    Transform* pivot = _pivot.get();
    if (!pivot) return;
    _rotator = Ref<ObstacleRotationByOffset>(pivot->gameObject().GetComponent<ObstacleRotationByOffset>());
    if (!_rotator) return;
    InputHandlerBase* handler = InputHandler();
    if (!handler) return;
    const Ref<PfToolScrewDriver> self(this);
    handler->OnMouseButtonDown = [self] {
        if (self) self->_OnMouseButtonDown();
    };
    handler->OnMouseButtonUp = [self] {
        if (self) self->_OnMouseButtonUp();
    };
}

quat PfToolScrewDriver::RotationFor(const PfScrew& screw) const {
    const vec3 direction = screw.ScrewDirection();
    // The direction has length 1 or 0, so 0.5 tells the two apart. Without a direction the tool
    // keeps its present rotation.
    if (glm::length(direction) < 0.5f) return transform().rotation();
    // The shortest turn from the tool's downward axis to the driving direction; a screw that goes
    // straight down gives no rotation.
    return glm::rotation(vec3(0, -1, 0), direction);
}

Sequence PfToolScrewDriver::MoveToInitialPosition() {
    const Ref<PfToolScrewDriver> self(this);
    co_await PfToolBase::MoveToInitialPosition();
    if (!self) co_return;
    const PfScrew* screw = _connectedScrew.get();
    TweenSystem* tweens = world().GetService<TweenSystem>();
    if (!screw) co_return;
    // Without tweens the tool jumps into place and the caller need not wait.
    if (!tweens) {
        transform().SetPositionAndRotation(screw->transform().position(), RotationFor(*screw));
        co_return;
    }
    tweens->DoMove(transform(), screw->transform().position(), kMoveOntoFirstScrew);
    tweens->DoRotate(transform(), RotationFor(*screw), kMoveOntoFirstScrew);
    co_await WaitSeconds{kMoveOntoFirstScrew};
}

void PfToolScrewDriver::_OnMouseButtonDown() {
    if (ObstacleRotationByOffset* rotator = _rotator.get()) rotator->StartRotation();
    if (AudioManager* audio = GameAudio()) {
        audio->PlayLoopSfxScrewDriver(transform().position());
        audio->HapticsStartScrewDriver();
    }
    if (PfScrew* screw = _connectedScrew.get()) screw->StartRotation();
    _isScrewDriverWorking = true;
}

void PfToolScrewDriver::_OnMouseButtonUp() {
    _isScrewDriverWorking = false;
    if (ObstacleRotationByOffset* rotator = _rotator.get()) rotator->StopRotation();
    if (AudioManager* audio = GameAudio()) {
        audio->StopLoopSfxScrewDriver();
        audio->HapticsStopScrewDriver();
    }
    // No screw is connected after one has finished; _FireHitEvent has then stopped its spin
    // already.
    if (PfScrew* screw = _connectedScrew.get()) screw->StopRotation();
}

void PfToolScrewDriver::_MyUpdate() {
    if (_isToolUsable && _connectedScrew && _isScrewDriverWorking) _FireHitEvent();
}

void PfToolScrewDriver::_FireHitEvent() {
    // A copy of its own, because the listeners run by AddScrewHitTime may change _connectedScrew.
    const Ref<PfScrew> screw = _connectedScrew;
    // Any tween still gliding the tool would pull it off the screw.
    if (TweenSystem* tweens = world().GetService<TweenSystem>()) tweens->Kill(transform());
    transform().SetPosition(screw->transform().position());
    const Ref<PfToolScrewDriver> self(this);
    const bool finished = screw->AddScrewHitTime(world().time().deltaTime);
    // Those listeners may also remove the tool, so self is tested before its members are used
    // again.
    if (!self || !finished) return;
    // The position the screw reached this frame, then let it go.
    if (screw) {
        transform().SetPosition(screw->transform().position());
        screw->StopRotation();
    }
    // Cleared only if it is still the same screw, so one connected by a listener in the meantime
    // is kept.
    if (_connectedScrew.get() == screw.get()) _connectedScrew.reset();
}

}  // namespace wb
