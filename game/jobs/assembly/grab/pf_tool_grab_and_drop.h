#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/jobs/framework/pf_tool_base.h"
#include "game/jobs/framework/pf_tool_hand_controller.h"

namespace wb {

class InputHandlerGrabAndDrop;
class PfObjectContainer;
class PfObjectInteractable;

// The grabbing hand. It follows its handler's target with its own offsets
// and dampening, closes on a grabbed object and carries it (half
// transparent, as its child), lights a matching container it is carried
// over and, released there, glides the object in; released anywhere else
// the object glides back to where it lay.
class PfToolGrabAndDrop final : public PfToolBase {
    WB_COMPONENT(PfToolGrabAndDrop)

    void Fields(FieldVisitor& v) override {
        PfToolBase::Fields(v);
        v("_handController", _handController);
        v("_halfTransparentGrabObject", _halfTransparentGrabObject);
        v("storeStates", storeStates);
        v("localOffset", localOffset);
        v("simulatedOffset", simulatedOffset);
        v("simulatedKeyOffset", simulatedKeyOffset);
        v("simulatedDampening", simulatedDampening);
    }

    // Told with each object dropped into a matching container.
    std::function<void(PfObjectInteractable*)> OnObjectDropped;

    // Puts the hand at once at its handler's start under the screen centre.
    Sequence MoveToInitialPosition() override;
    bool IsObjectGrabbing() const { return static_cast<bool>(_currentGrabObject); }

    PfToolHandController* HandController() const { return _handController.get(); }
    InputHandlerGrabAndDrop* GrabHandler() const { return _inputHandlerGrabAndDrop.get(); }
    PfObjectInteractable* CurrentGrabObject() const { return _currentGrabObject.get(); }
    bool StoreStates() const { return storeStates; }
    const vec3& LocalOffset() const { return localOffset; }
    const vec3& SimulatedOffset() const { return simulatedOffset; }
    const vec3& SimulatedKeyOffset() const { return simulatedKeyOffset; }
    float SimulatedDampening() const { return simulatedDampening; }

    bool storeStates = true;
    vec3 localOffset{0.0f};
    vec3 simulatedOffset{0.0f};
    vec3 simulatedKeyOffset{0.0f};
    float simulatedDampening = 5;

protected:
    void _MyAwake() override;

private:
    void _OnUpdatePosition(InputHandlerGrabAndDrop& inputHandler);
    void _OnGrabStart(InputHandlerGrabAndDrop& inputHandler, PfObjectInteractable* grabObject);
    void _OnGrabDrag(InputHandlerGrabAndDrop& inputHandler, PfObjectContainer* containerObject);
    static bool _IsGrabObjectOverContainer(const PfObjectInteractable* grabObject,
                                           const PfObjectContainer* container);
    void _OnGrabRelease(InputHandlerGrabAndDrop& inputHandler, PfObjectContainer* containerObject,
                        const vec3& hitPointInContainer);

    Ref<PfToolHandController> _handController;
    bool _halfTransparentGrabObject = true;
    Ref<InputHandlerGrabAndDrop> _inputHandlerGrabAndDrop;
    Ref<PfObjectInteractable> _currentGrabObject;
    Ref<PfObjectContainer> _previousContainer;
};

}  // namespace wb
