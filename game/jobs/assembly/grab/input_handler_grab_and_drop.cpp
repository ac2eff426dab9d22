/*
 * Turns the pointer into a target pose for the hand and into grab and release events. _CheckUpdate
 * runs in the late pass and moves _inputMode from InputDrag through InputGrabMotion and
 * InputGrabObject to InputGrabReleaaseMotion and back to InputDrag. The pose goes into
 * simulatedStates, which listeners read through GetPosition and GetRotation, while rays are aimed
 * through the handler's own transform, so aiming follows where the hand is and not where it is
 * headed. PrepareInputHandler puts the state machine back at its start.
 */
#include "game/jobs/assembly/grab/input_handler_grab_and_drop.h"

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/frame/my_helper.h"
#include "game/frame/util_collision_delegator.h"
#include "game/jobs/assembly/grab/pf_object_container.h"
#include "game/jobs/assembly/grab/pf_object_interactable.h"

namespace wb {

void InputHandlerGrabAndDrop::PrepareInputHandler() {
    InputHandlerBase::PrepareInputHandler();
    _inputMode = InputMode::InputDrag;
    _elapsedGrabTime = 0;
    _touched = false;
    _currentGrabObject.reset();
    _currentGrabContainer.reset();
}

// A null camera is replaced by the one from MyHelper. If there is none either, the handler's
// current transform becomes the target, so both outputs are set on every path.
void InputHandlerGrabAndDrop::GetInitialPositionByCamera(const Camera* camera, vec3& position,
                                                         quat& rotation) {
    if (!camera) camera = MyHelper::GetCamera(world());
    if (!camera) {
        position = transform().position();
        rotation = transform().rotation();
    } else {
        _GetSimulatedStageOnDrag(*camera, MyHelper::ScreenSize(world()) * 0.5f, position, rotation);
    }
    _SetSimulatedState(position, rotation);
}

void InputHandlerGrabAndDrop::_SetSimulatedState(const vec3& position, const quat& rotation) {
    simulatedStates.Position = position;
    simulatedStates.Rotation = rotation;
}

void InputHandlerGrabAndDrop::_GetSimulatedStageOnDrag(const Camera& camera, vec2 mousePosition,
                                                       vec3& position, quat& rotation) const {
    // The rotation blends from the camera's towards the camera's turned by hitRotation, then adds
    // the tilt. With an identity hitRotation both ends of the blend are equal and only the tilt
    // remains. The y tilt is negated, so the default -15 enters as +15. The position needs the
    // finished rotation, because simulatedOffset is given in the hand's own axes: the default
    // moves it 0.2 along its negative z.
    const quat k = camera.transform().rotation();
    rotation = glm::slerp(k, k * hitRotation, simulatedNormalInfluence) *
               QuatFromEuler(vec3(simulatedTilt.x, -simulatedTilt.y, simulatedTilt.z));
    position =
        camera.ScreenToWorldPoint(vec3(mousePosition, _distanceFromCamera)) + rotation * simulatedOffset;
}

namespace {

// True for a collider of an object already dropped into its container.
bool IsDroppedObject(const RaycastHit& hit) {
    const Collider* collider = hit.collider.get();
    const PfObjectInteractable* object =
        collider ? UtilCollisionDelegator::FindComponent<PfObjectInteractable>(collider->gameObject())
                 : nullptr;
    // A hit without a collider, or on something that is no PfObjectInteractable, counts as not
    // dropped and stays a candidate for the ray.
    return object && object->IsOnTheContainer();
}

}  // namespace

// The hand's ray passes through objects already dropped: one sitting on the
// shelf would otherwise hide the shelf from the next drop aimed at it.
bool InputHandlerGrabAndDrop::_CastFromHand(const Camera& camera, RaycastHit& hit) const {
    PhysicsWorld* physics = PhysicsWorld::Of(world());
    if (!physics) return false;
    const Ray ray = camera.ScreenPointToRay(vec2(camera.WorldToScreenPoint(transform().position())));
    // The first candidate that is not skipped wins, so this relies on the hits arriving nearest
    // first. The output hit is written only when the result is true.
    for (const RaycastHit& candidate : physics->RaycastAll(ray, simulatedReach)) {
        if (IsDroppedObject(candidate)) continue;
        hit = candidate;
        return true;
    }
    return false;
}

namespace {

// The C of the hit collider's object or, for a collider deeper in a carried
// piece of furniture, of its nearest ancestor with one.
template <class C>
C* HitComponent(const RaycastHit& hit) {
    const Collider* collider = hit.collider.get();
    for (const GameObject* o = collider ? &collider->gameObject() : nullptr; o; o = o->parent())
        if (C* found = UtilCollisionDelegator::FindComponent<C>(*o)) return found;
    return nullptr;
}

}  // namespace

void InputHandlerGrabAndDrop::_CheckUpdate() {
    if (!_enabled) return;
    World& w = world();
    const Pointer* pointer = w.GetService<Pointer>();
    if (!pointer) return;
    const vec2 finger = pointer->position();
    if (!MyHelper::IsValidMouseInput(finger, MyHelper::ScreenSize(w))) return;
    const Camera* camera = MyHelper::GetCamera(w);
    if (!camera) return;
    const float dt = w.time().deltaTime;

    // Like the other handlers, a press on the interface is not the hand's.
    if (pointer->pressedThisFrame() && !(_ignoreInputOverUI && _PointOverGui(finger))) _touched = true;

    // _touched is set at the press and kept until the release, so a drag that began outside the
    // interface goes on when the finger slides over it, and one that began on the interface does
    // nothing.
    if (pointer->held() && _touched) {
        vec3 position(0.0f);
        quat rotation = kIdentityQuat;
        RaycastHit hit;
        switch (_inputMode) {
            case InputMode::InputGrabObject: {
                _GetSimulatedStageOnDrag(*camera, finger, position, rotation);
                PfObjectContainer* container =
                    _CastFromHand(*camera, hit) ? HitComponent<PfObjectContainer>(hit) : nullptr;
                // The listener is called on a copy, so it may replace or clear OnGrabDrag while it
                // runs. It is called before the new pose is stored, so GetPosition still returns
                // the previous target inside it.
                if (auto listener = OnGrabDrag) listener(*this, container);
                _SetSimulatedState(position, rotation);
                break;
            }
            case InputMode::InputGrabReleaaseMotion:
                // This time adds up only while a touch is held, so the pause runs out during the
                // next press. With the default 0.01 s, one held frame of 0.016 s is enough, and
                // dragging resumes on the frame after.
                _elapsedGrabTime += dt;
                if (_elapsedGrabTime >= _maxReleaseTime) {
                    _elapsedGrabTime = 0;
                    _inputMode = InputMode::InputDrag;
                    if (PfObjectInteractable* object = _currentGrabObject.get()) object->EnableCollider(true);
                    _currentGrabObject.reset();
                    _currentGrabContainer.reset();
                }
                break;
            case InputMode::InputGrabMotion:
                // No pose is stored in this state, so the target stays at the object while the
                // time adds up. With the default 0.3 s and frames of 0.125 s the sum goes 0.125,
                // 0.25, 0.375, and the grab starts on the third frame.
                _elapsedGrabTime += dt;
                if (_elapsedGrabTime >= _maxGrabTime) {
                    const Ref<InputHandlerGrabAndDrop> self(this);
                    if (auto listener = OnGrabStart) listener(*this, _currentGrabObject.get());
                    // The listener may destroy this handler; the members below must not be touched
                    // then.
                    if (!self) return;
                    _elapsedGrabTime = 0;
                    _inputMode = InputMode::InputGrabObject;
                }
                break;
            case InputMode::InputDrag: {
                PfObjectInteractable* object =
                    _CastFromHand(*camera, hit) ? HitComponent<PfObjectInteractable>(hit) : nullptr;
                _GetSimulatedStageOnDrag(*camera, finger, position, rotation);
                if (object && !object->IsOnTheContainer()) {
                    hitDistance = hit.distance;
                    // The hand closes in on the object, keeping its turn.
                    position = object->transform().position() + object->HitOffsetFromCenter();
                    _elapsedGrabTime = 0;
                    _inputMode = InputMode::InputGrabMotion;
                    _currentGrabObject = Ref<PfObjectInteractable>(object);
                    // With its collider off, the carried object does not stop the hand's ray,
                    // which can then find the container behind it.
                    object->EnableCollider(false);
                }
                _SetSimulatedState(position, rotation);
                break;
            }
        }
    } else if (pointer->releasedThisFrame()) {
        if (_inputMode == InputMode::InputGrabObject) {
            RaycastHit hit;
            PfObjectContainer* container =
                _CastFromHand(*camera, hit) ? HitComponent<PfObjectContainer>(hit) : nullptr;
            const Ref<InputHandlerGrabAndDrop> self(this);
            // Kept apart from _currentGrabObject, so the collider is switched on again below even
            // if the listener changes that member.
            const Ref<PfObjectInteractable> held = _currentGrabObject;
            if (container) {
                hitDistance = hit.distance;
                _currentGrabContainer = Ref<PfObjectContainer>(container);
                _currentContainerHitPoint = hit.point;
                if (auto listener = OnGrabRelease) listener(*this, container, hit.point);
            } else {
                _currentGrabContainer.reset();
                _currentContainerHitPoint = vec3(0.0f);
                if (auto listener = OnGrabRelease) listener(*this, nullptr, vec3(0.0f));
            }
            if (!self) return;
            _elapsedGrabTime = 0;
            _inputMode = InputMode::InputGrabReleaaseMotion;
            if (held) held->EnableCollider(true);
            _currentGrabObject.reset();
        }
        _touched = false;
    }
    // Also reached on frames without a touch, so listeners can keep moving the hand towards its
    // last target.
    _UpdateTools();
}

void InputHandlerGrabAndDrop::_UpdateTools() {
    if (auto listener = OnUpdatePosition) listener(*this);
}

}  // namespace wb
