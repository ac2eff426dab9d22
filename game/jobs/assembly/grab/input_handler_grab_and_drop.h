#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_types.h"
#include "game/jobs/framework/input_handler_base.h"

namespace wb {

class Camera;
class PfObjectContainer;
class PfObjectInteractable;

// The hand's states: following the finger and looking for an object,
// closing on one, holding one, and the short pause after a release.
enum class InputMode : std::int32_t {
    InputDrag = 0,
    InputGrabMotion = 1,
    InputGrabObject = 2,
    InputGrabReleaaseMotion = 3,
};

// The handler of the grabbing hand, run in the late pass. The hand, not the
// finger, points at things: rays go through the hand's own screen point.
// Held over a loose object for _maxGrabTime it grabs it; released over a
// container (the first thing the hand's ray meets) it drops it there. A
// press over the interface is not taken.
class InputHandlerGrabAndDrop final : public InputHandlerBase {
    WB_COMPONENT(InputHandlerGrabAndDrop)

    struct SimulatedState {
        vec3 Position{0.0f};
        quat Rotation = kIdentityQuat;
    };

    void Fields(FieldVisitor& v) override {
        InputHandlerBase::Fields(v);
        v("_distanceFromCamera", _distanceFromCamera);
        v("_maxGrabTime", _maxGrabTime);
        v("_maxReleaseTime", _maxReleaseTime);
        v("simulatedTilt", simulatedTilt);
        v("simulatedOffset", simulatedOffset);
        v("simulatedReach", simulatedReach);
        v("simulatedNormalInfluence", simulatedNormalInfluence);
    }

    std::function<void(InputHandlerGrabAndDrop&)> OnUpdatePosition;
    std::function<void(InputHandlerGrabAndDrop&, PfObjectInteractable*)> OnGrabStart;
    std::function<void(InputHandlerGrabAndDrop&, PfObjectContainer*, const vec3&)> OnGrabRelease;
    std::function<void(InputHandlerGrabAndDrop&, PfObjectContainer*)> OnGrabDrag;

    vec3 GetPosition() const { return simulatedStates.Position; }
    quat GetRotation() const { return simulatedStates.Rotation; }
    // The floating target under the screen centre, stored as the target.
    void GetInitialPositionByCamera(const Camera* camera, vec3& position, quat& rotation);

    InputMode Mode() const { return _inputMode; }
    float DistanceFromCamera() const { return _distanceFromCamera; }
    float MaxGrabTime() const { return _maxGrabTime; }
    float ElapsedGrabTime() const { return _elapsedGrabTime; }
    const vec3& SimulatedTilt() const { return simulatedTilt; }
    const vec3& SimulatedOffset() const { return simulatedOffset; }
    float SimulatedDistanceMax() const { return simulatedReach; }
    float SimulatedNormalInfluence() const { return simulatedNormalInfluence; }
    bool IsHandlerTouched() const { return _touched; }
    PfObjectInteractable* CurrentGrabObject() const { return _currentGrabObject.get(); }
    PfObjectContainer* CurrentGrabContainer() const { return _currentGrabContainer.get(); }
    const vec3& CurrentContainerHitPoint() const { return _currentContainerHitPoint; }

    void PrepareInputHandler() override;

    vec3 simulatedTilt{0, -15, 0};
    vec3 simulatedOffset{0, 0, -0.2f};
    float simulatedReach = 30;
    float simulatedNormalInfluence = 0.25f;
    SimulatedState simulatedStates;
    float hitDistance = 0;
    quat hitRotation = kIdentityQuat;

protected:
    void _MyAwake() override { hitDistance = simulatedReach * 0.25f; }
    void OnLateUpdate() override { _CheckUpdate(); }

private:
    void _SetSimulatedState(const vec3& position, const quat& rotation);
    void _CheckUpdate();
    void _GetSimulatedStageOnDrag(const Camera& camera, vec2 mousePosition, vec3& position,
                                  quat& rotation) const;
    void _UpdateTools();
    // The first hit of the ray through the hand's screen point within reach.
    bool _CastFromHand(const Camera& camera, RaycastHit& hit) const;

    InputMode _inputMode = InputMode::InputDrag;
    float _distanceFromCamera = 5;
    float _maxGrabTime = 0.3f;
    float _maxReleaseTime = 0.01f;
    float _elapsedGrabTime = 0;
    bool _touched = false;
    Ref<PfObjectInteractable> _currentGrabObject;
    Ref<PfObjectContainer> _currentGrabContainer;
    vec3 _currentContainerHitPoint{0.0f};
};

}  // namespace wb
