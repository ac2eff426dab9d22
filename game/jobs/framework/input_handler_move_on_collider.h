#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_types.h"
#include "game/jobs/framework/input_handler_base.h"

namespace wb {

class Camera;
class PfToolBase;
class PfUITargetCircle;

// The handler of the tools that work on the surface of the work piece
// (hammer, brush, cleaner, grinder, glue). While the finger is down it casts
// a ray through the tool's offset touch point: when the first hit is a
// collider tagged "TagColliderForInputDetect" it reports the hit point and
// normal and, if asked to, puts the tool's target a fixed distance off the
// surface, facing into it; otherwise the target floats on a plane a fixed
// distance from the camera. The handler only computes the target; the tool
// eases towards it in OnUpdatePosition. A target circle marks the hit point
// while the finger is down.
class InputHandlerMoveOnCollider final : public InputHandlerBase {
    WB_COMPONENT(InputHandlerMoveOnCollider)

    // The tool's target position and rotation.
    struct SimulatedState {
        vec3 Position{0.0f};
        quat Rotation = kIdentityQuat;
    };

    void Fields(FieldVisitor& v) override {
        InputHandlerBase::Fields(v);
        v("_showGuideCircle", _showGuideCircle);
        v("_distanceFromCamera", _distanceFromCamera);
        v("_useColliderDetect", _useColliderDetect);
        v("_distanceFromCollider", _distanceFromCollider);
        v("simulatedTilt", simulatedTilt);
        v("simulatedOffset", simulatedOffset);
        v("simulatedNormalInfluence", simulatedNormalInfluence);
    }

    // Every late frame while the handler is on and the pointer is in the
    // screen's slack, touched or not: the tool moves itself here.
    std::function<void(InputHandlerMoveOnCollider&)> OnUpdatePosition;
    // Every drag frame whose ray first hits an input surface.
    std::function<void(InputHandlerMoveOnCollider&, const vec3& hitPoint, const vec3& hitNormal)>
        OnCollisionHit;
    // Every drag frame whose ray does not.
    std::function<void()> OnCollisionExit;

    vec3 GetPosition() const { return simulatedStates.Position; }
    quat GetRotation() const { return simulatedStates.Rotation; }
    // The point under the screen centre at the floating depth and the
    // handler object's rotation; both become the target. Through the given
    // camera, else the main one; without a camera, the handler's own placement.
    void GetInitialPositionByCamera(const Camera* camera, vec3& position, quat& rotation);

    void PrepareInputHandler() override;
    void CleanupInputHandler() override;

    float DistanceFromCamera() const { return _distanceFromCamera; }
    void SetDistanceFromCamera(float distance) { _distanceFromCamera = distance; }
    float DistanceFromCollider() const { return _distanceFromCollider; }
    void SetDistanceFromCollider(float distance) { _distanceFromCollider = distance; }
    bool UseColliderDetect() const { return _useColliderDetect; }
    void SetUseColliderDetect(bool value) { _useColliderDetect = value; }
    bool ShowGuideCircle() const { return _showGuideCircle; }
    void SetShowGuideCircle(bool value) { _showGuideCircle = value; }
    const vec3& SimulatedTilt() const { return simulatedTilt; }
    void SetSimulatedTilt(const vec3& degrees) { simulatedTilt = degrees; }
    const vec3& SimulatedOffset() const { return simulatedOffset; }
    void SetSimulatedOffset(const vec3& offset) { simulatedOffset = offset; }
    float SimulatedNormalInfluence() const { return simulatedNormalInfluence; }
    void SetSimulatedNormalInfluence(float value) { simulatedNormalInfluence = value; }

    bool IsInputOnCollider() const { return _isInputOnCollider; }
    const RaycastHit& CurrentHit() const { return _currentHit; }
    const vec3& InputHitPoint() const { return _inputHitPoint; }
    const vec3& InputHitNormal() const { return _inputHitNormal; }
    bool IsHandlerTouched() const { return _touched; }
    // The target circle taken for the current job, or nullptr.
    PfUITargetCircle* GuideCircle() const { return _uiGuideCirlce.get(); }

    vec3 simulatedTilt{0.0f};
    vec3 simulatedOffset{0, 0, -0.2f};
    float simulatedNormalInfluence = 0.25f;
    SimulatedState simulatedStates;
    quat hitRotation = kIdentityQuat;

protected:
    void _MyAwake() override;
    void OnLateUpdate() override;

private:
    void _CheckPress(vec2 pointer);
    // The target for the offset touch point S, stored in simulatedStates.
    void _UpdateTarget(const Camera& camera, vec2 screenPoint);
    void _ShowCircle(bool bShow);

    bool _showGuideCircle = true;
    float _distanceFromCamera = 5;
    bool _useColliderDetect = false;
    float _distanceFromCollider = 0;
    bool _touched = false;
    bool _isInputOnCollider = false;
    RaycastHit _currentHit;
    vec3 _inputHitPoint{0.0f};
    vec3 _inputHitNormal{0.0f};
    Ref<PfUITargetCircle> _uiGuideCirlce;
    Ref<PfToolBase> _tool;
};

// How a surface tool follows its handler, once a frame: towards the target
// plus its own offsets (in the tool's frame), by DampenFactor(dampening, dt)
// of the remaining way, rotation likewise.
void FollowSimulatedTarget(Transform& tool, const InputHandlerMoveOnCollider& handler,
                           const vec3& localOffset, const vec3& simulatedKeyOffset,
                           const vec3& simulatedOffset, float simulatedDampening, float deltaTime);

}  // namespace wb
