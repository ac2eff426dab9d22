/*
 * Converts held-down time into a swinging pivot angle and a series of blows. _MyAwake hooks the
 * input handler, whose callbacks move the tool and set or clear the hitting flag. While that flag
 * is set, _MyUpdate advances the elapsed time, lets a due blow fire and turns the pivot. Without a
 * pivot or a handler no callback is installed, so the flag stays false and the hammer never
 * swings.
 */
#include "game/jobs/assembly/pf_tool_hammer.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/audio/audio_manager.h"
#include "game/frame/my_helper.h"
#include "game/frame/util_collision_delegator.h"
#include "game/jobs/assembly/pf_nail.h"
#include "game/jobs/framework/input_handler_move_on_collider.h"
#include "game/ui/effect_particle_burst.h"
#include "game/ui/pool_access.h"

namespace wb {

void PfToolHammer::Fields(FieldVisitor& v) {
    PfToolBase::Fields(v);
    v("_pivot", _pivot);
    v("_curveSwingPattern", _curveSwingPattern);
    v("_startEulerLocalAngle", _startEulerLocalAngle);
    v("_finishEulerLocalAngle", _finishEulerLocalAngle);
    v("_headRadius", _headRadius);
    v("_durationOneWaySwing", _durationOneWaySwing, FieldRange::Duration());
    v("localOffset", localOffset);
    v("simulatedOffset", simulatedOffset);
    v("simulatedKeyOffset", simulatedKeyOffset);
    v("simulatedDampening", simulatedDampening);
}

void PfToolHammer::_MyAwake() {
    if (!_pivot) return;
    InputHandlerMoveOnCollider* handler = gameObject().GetComponent<InputHandlerMoveOnCollider>();
    if (!handler) return;
    _inputHandlerOnCollider = Ref<InputHandlerMoveOnCollider>(handler);
    // The callbacks are stored in the handler, so they hold a Ref and test it instead of relying
    // on a raw this that may be gone when they run.
    const Ref<PfToolHammer> self(this);
    handler->OnUpdatePosition = [self](InputHandlerMoveOnCollider& h) {
        if (self) self->_OnUpdatePosition(h);
    };
    handler->OnMouseButtonDown = [self] {
        if (self) self->_OnMouseButtonDown();
    };
    handler->OnMouseButtonUp = [self] {
        if (self) self->_OnMouseButtonUp();
    };
}

Sequence PfToolHammer::MoveToInitialPosition() {
    if (InputHandlerMoveOnCollider* handler = _inputHandlerOnCollider.get()) {
        vec3 position;
        quat rotation;
        handler->GetInitialPositionByCamera(nullptr, position, rotation);
        transform().SetPositionAndRotation(position, rotation);
    }
    co_return;
}

void PfToolHammer::_OnUpdatePosition(InputHandlerMoveOnCollider& inputHandler) {
    FollowSimulatedTarget(transform(), inputHandler, localOffset, simulatedKeyOffset, simulatedOffset,
                          simulatedDampening, world().time().deltaTime);
}

void PfToolHammer::_MyUpdate() {
    Transform* pivot = _pivot.get();
    if (!_hammerHitting || !pivot) return;
    _timeElapsed += world().time().deltaTime;
    // This counts one-way swings: with D = 0.11, 0.055 s gives 0.5. A zero duration would divide
    // by zero, so it counts as one completed swing.
    const float swings = _durationOneWaySwing > 0 ? _timeElapsed / _durationOneWaySwing : 1.0f;
    // A curve's own wrapping makes the back-and-forth; without one the hammer
    // swings down once and rests at the impact angle.
    const float blend =
        std::clamp(_curveSwingPattern.empty() ? swings : _curveSwingPattern.Evaluate(swings), 0.0f, 1.0f);
    // With the default angles, a blend of 0.5 turns x to -80, halfway between -100 and -60.
    const vec3 angles = glm::mix(_startEulerLocalAngle, _finishEulerLocalAngle, blend);
    _FireEventIfPossible();
    pivot->SetLocalEulerAngles(angles);
}

bool PfToolHammer::_FireEventIfPossible() {
    const float t = _timeElapsed;
    const float d = _durationOneWaySwing;
    if (!(d > 0) || t < d) return false;
    // Counts the blows that should have landed by time t. For D = 0.11 and t = 0.35, (0.35 - 0.11)
    // / 0.22 is about 1.09, floored to 1, plus 1 makes 2: the blows at 0.11 and 0.33.
    const auto due = static_cast<std::int32_t>(std::floor((t - d) / (2 * d))) + 1;
    // At most one blow fires per call, so when a long frame spans several due times the remainder
    // follow one per later update.
    if (_eventFiredCount >= due) return false;
    _FireHammerHit();
    // Counted even when the cast found no nail, so a miss is not tried again and the rhythm holds.
    ++_eventFiredCount;
    return true;
}

void PfToolHammer::_FireHammerHit() {
    World& w = world();
    const Camera* camera = MyHelper::GetCamera(w);
    PhysicsWorld* physics = PhysicsWorld::Of(w);
    if (!camera || !physics) return;
    // Projecting to the screen and back into a ray makes the cast follow the line of sight: the
    // nail hit is the one seen behind the hammer, whichever way the tool is turned.
    const vec3 screen = camera->WorldToScreenPoint(transform().position());
    RaycastHit hit;
    if (!physics->SphereCast(camera->ScreenPointToRay(vec2(screen)), _headRadius, hit)) return;
    const Collider* collider = hit.collider.get();
    PfNail* nail = collider ? UtilCollisionDelegator::FindComponent<PfNail>(collider->gameObject()) : nullptr;
    if (!nail) return;

    // Held as a Ref so that the test before ApplyHammerHit notices if the nail was destroyed
    // during the effect and audio calls.
    const Ref<PfNail> hitNail(nail);
    if (ObjectPoolManager* pool = GameObjectPool()) {
        if (auto* effect = pool->PopupEffectHammerHit(gameObject().parent())) {
            effect->transform().SetPosition(transform().position());
            effect->ShowEffect();
        }
    }
    if (AudioManager* audio = GameAudio()) {
        audio->PlaySfxHammerHit();
        audio->HapticsHammerHit();
    }
    if (hitNail) hitNail->ApplyHammerHit();
}

}  // namespace wb
