/*
 * Turns the input handler's grab events into the motion of the hand and of the object it holds.
 * _MyAwake hooks four callbacks. From then on position updates ease the hand towards its target, a
 * grab start parents the object to the hand, drags move the highlight between containers, and the
 * release chooses between dropping in and going back. The held object and the last lit container
 * are kept between events, and the release clears both.
 */
#include "game/jobs/assembly/grab/pf_tool_grab_and_drop.h"

#include "engine/core/world.h"
#include "game/frame/my_helper.h"
#include "game/jobs/assembly/grab/input_handler_grab_and_drop.h"
#include "game/jobs/assembly/grab/pf_object_container.h"
#include "game/jobs/assembly/grab/pf_object_interactable.h"
#include "game/jobs/framework/pf_tool_hand_controller.h"

namespace wb {

void PfToolGrabAndDrop::_MyAwake() {
    if (!_handController) return;
    InputHandlerGrabAndDrop* handler = gameObject().GetComponent<InputHandlerGrabAndDrop>();
    if (!handler) return;
    _inputHandlerGrabAndDrop = Ref<InputHandlerGrabAndDrop>(handler);
    // The callbacks hold a Ref and test it instead of using a bare this, so a handler that
    // outlives the tool calls nothing on it.
    const Ref<PfToolGrabAndDrop> self(this);
    handler->OnUpdatePosition = [self](InputHandlerGrabAndDrop& h) {
        if (self) self->_OnUpdatePosition(h);
    };
    handler->OnGrabStart = [self](InputHandlerGrabAndDrop& h, PfObjectInteractable* object) {
        if (self) self->_OnGrabStart(h, object);
    };
    handler->OnGrabDrag = [self](InputHandlerGrabAndDrop& h, PfObjectContainer* container) {
        if (self) self->_OnGrabDrag(h, container);
    };
    handler->OnGrabRelease = [self](InputHandlerGrabAndDrop& h, PfObjectContainer* container,
                                    const vec3& at) {
        if (self) self->_OnGrabRelease(h, container, at);
    };
}

Sequence PfToolGrabAndDrop::MoveToInitialPosition() {
    if (InputHandlerGrabAndDrop* handler = _inputHandlerGrabAndDrop.get()) {
        vec3 position;
        quat rotation;
        handler->GetInitialPositionByCamera(nullptr, position, rotation);
        transform().SetPositionAndRotation(position, rotation);
    }
    co_return;
}

void PfToolGrabAndDrop::_OnUpdatePosition(InputHandlerGrabAndDrop& inputHandler) {
    Transform& tool = transform();
    const quat q = tool.rotation();
    // The offsets are turned by the hand's rotation from before this update, so they are read
    // along the hand's own axes.
    const vec3 target =
        inputHandler.GetPosition() + q * localOffset + q * simulatedKeyOffset + q * simulatedOffset;
    // Position and rotation share one factor and so ease in step. With k at 0.25 the hand covers a
    // quarter of the way that is left.
    const float k = MyHelper::DampenFactor(simulatedDampening, world().time().deltaTime);
    tool.SetPositionAndRotation(glm::mix(tool.position(), target, k),
                                glm::slerp(q, inputHandler.GetRotation(), k));
}

void PfToolGrabAndDrop::_OnGrabStart(InputHandlerGrabAndDrop&, PfObjectInteractable* grabObject) {
    // An object that already went into a container is not picked up again.
    if (!grabObject || grabObject->IsOnTheContainer()) return;
    if (PfToolHandController* hand = _handController.get()) hand->SetHandGrab(true);
    grabObject->transform().SetParent(&transform(), true);
    // This has to follow the parenting, as the position is now local to the hand. An offset of (0,
    // 0.1, 0) puts the object's origin at (0, -0.1, 0) in the hand's space.
    grabObject->transform().SetLocalPosition(-grabObject->HitOffsetFromCenter());
    _currentGrabObject = Ref<PfObjectInteractable>(grabObject);
    if (_halfTransparentGrabObject) grabObject->SetHalfTransparent(true);
}

// No positions are compared: the handler supplies the container, and here only the ids must agree.
// Null on either side is no match.
bool PfToolGrabAndDrop::_IsGrabObjectOverContainer(const PfObjectInteractable* grabObject,
                                                   const PfObjectContainer* container) {
    return grabObject && container && grabObject->ID() == container->ID();
}

void PfToolGrabAndDrop::_OnGrabDrag(InputHandlerGrabAndDrop&, PfObjectContainer* containerObject) {
    PfObjectContainer* previous = _previousContainer.get();
    if (_IsGrabObjectOverContainer(_currentGrabObject.get(), containerObject)) {
        // Straight from one lit container to another: only one stays lit.
        if (previous && previous != containerObject) previous->ShowHighlightEffect(false);
        containerObject->ShowHighlightEffect(true);
        _previousContainer = Ref<PfObjectContainer>(containerObject);
        return;
    }
    // Reached over no container or over one with another id, so the last lit one goes dark.
    if (previous) previous->ShowHighlightEffect(false);
    _previousContainer.reset();
}

void PfToolGrabAndDrop::_OnGrabRelease(InputHandlerGrabAndDrop&, PfObjectContainer* containerObject,
                                       const vec3& hitPointInContainer) {
    if (PfToolHandController* hand = _handController.get()) hand->SetHandGrab(false);
    // The reference is copied before the field is cleared, so IsObjectGrabbing already answers
    // false when the listener runs.
    const Ref<PfObjectInteractable> object = _currentGrabObject;
    _currentGrabObject.reset();
    // A container lit on the way is put out however the release ends.
    if (PfObjectContainer* previous = _previousContainer.get()) previous->ShowHighlightEffect(false);
    _previousContainer.reset();
    if (!object) return;
    if (object->IsHalfTransparent()) object->SetHalfTransparent(false);
    if (_IsGrabObjectOverContainer(object.get(), containerObject)) {
        // The object leaves the hand before it glides, or it would go on moving with the hand.
        object->RestoreToOriginalParent();
        vec3 target = hitPointInContainer;
        if (containerObject->UseFixedPosition()) {
            // With the marker at x = 2, a direction of +x and a mesh 0.4 wide whose minimum is
            // -0.2, f.x is 2.4 and the target is 2.4 + 0.2 = 2.6. At unit scale and unrotated, the
            // mesh then begins at 2.4. Only x is corrected for the mesh's minimum.
            const vec3 f = containerObject->GetFixedPosition() +
                           containerObject->GetFixedDirection() * object->GetMeshSize().x;
            target = vec3(f.x - object->GetMinPosition().x, f.y, f.z);
        }
        object->MoveTo(target, true);
        object->SetOnTheContainer(true);
        containerObject->ShowHighlightEffect(false);
        if (containerObject->HideOnObjectDroped()) containerObject->gameObject().SetActive(false);
        // The listener is copied first, so it may replace OnObjectDropped while it runs. It is
        // told as the move is ordered, not when a glide ends.
        if (auto listener = OnObjectDropped) listener(object.get());
        return;
    }
    object->RestoreToOriginalParent();
    object->MoveToOriginal();
    object->SetOnTheContainer(false);
}

}  // namespace wb
