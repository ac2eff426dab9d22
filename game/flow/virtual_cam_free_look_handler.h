#pragma once

#include "engine/camera/orbit_rig.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace wb {

class FreeLookCamera;
class Transform;

// One camera view of the play scene: the axis values, orbits and look-at
// placement it wants the shared free-look camera to have. Moving to the view
// blends each value the view overrides from where the camera is to the
// view's value over the view's duration (or sets it at once). The view can
// also orbit the camera at a constant speed.
//
// The shared camera and look-at node are those of the play controller's
// ControllerCamera, looked up each time; without them nothing moves.
class VirtualCamFreeLookHandler final : public Component {
    WB_COMPONENT(VirtualCamFreeLookHandler)

    void Fields(FieldVisitor& v) override {
        v("_movingDuration", _movingDuration, FieldRange::Duration());
        v("_overrideXAxisValue", _overrideXAxisValue);
        v("_xAxisValue", _xAxisValue);
        v("_overrideYAxisValue", _overrideYAxisValue);
        v("_yAxisValue", _yAxisValue);
        v("_overrideTopRig", _overrideTopRig);
        v("_topRig", _topRig);
        v("_overrideMiddleRig", _overrideMiddleRig);
        v("_middleRig", _middleRig);
        v("_overrideBottomRig", _overrideBottomRig);
        v("_bottomRig", _bottomRig);
        v("_overrideLookAtObjectPosition", _overrideLookAtObjectPosition);
        v("_lookAtObjectPosition", _lookAtObjectPosition);
        v("_overrideLookAtObjectRotation", _overrideLookAtObjectRotation);
        v("_lookAtObjectRotation", _lookAtObjectRotation);
    }

    // Moves the shared camera to this view: at once when asked or when the
    // duration is 0 or less, else as a blend over the duration.
    void BeginMoveCamera(bool bMoveInstantly);
    // The automatic orbit: the X axis turns at a constant speed and owns the
    // X axis while it runs.
    void BeginCameraRotation() { _startedRotation = true; }
    void StopCamereaRotation() { _startedRotation = false; }

    // Authoring aids: take a camera's axes and orbits, or a node's world
    // position, as this view's targets.
    void CopyFreeLookCamera(const FreeLookCamera& camera);
    void CopyLookAtObject(const Transform& node);

    // ---- settings ----
    float Duration() const { return _movingDuration; }
    void SetDuration(float seconds) { _movingDuration = seconds; }
    bool OverrideXAxisValue() const { return _overrideXAxisValue; }
    void SetOverrideXAxisValue(bool value) { _overrideXAxisValue = value; }
    float XAxisValue() const { return _xAxisValue; }
    void SetXAxisValue(float degrees) { _xAxisValue = degrees; }
    bool OverrideYAxisValue() const { return _overrideYAxisValue; }
    void SetOverrideYAxisValue(bool value) { _overrideYAxisValue = value; }
    float YAxisValue() const { return _yAxisValue; }
    void SetYAxisValue(float value);
    bool OverrideTopRig() const { return _overrideTopRig; }
    void SetOverrideTopRig(bool value) { _overrideTopRig = value; }
    const Orbit& TopRig() const { return _topRig; }
    void SetTopRig(const Orbit& orbit) { _topRig = orbit; }
    bool OverrideMiddleRig() const { return _overrideMiddleRig; }
    void SetOverrideMiddleRig(bool value) { _overrideMiddleRig = value; }
    const Orbit& MiddleRig() const { return _middleRig; }
    void SetMiddleRig(const Orbit& orbit) { _middleRig = orbit; }
    bool OverrideBottomRig() const { return _overrideBottomRig; }
    void SetOverrideBottomRig(bool value) { _overrideBottomRig = value; }
    const Orbit& BottomRig() const { return _bottomRig; }
    void SetBottomRig(const Orbit& orbit) { _bottomRig = orbit; }
    bool OverrideLookAtObjectPosition() const { return _overrideLookAtObjectPosition; }
    void SetOverrideLookAtObjectPosition(bool value) { _overrideLookAtObjectPosition = value; }
    const vec3& LookAtObjectPosition() const { return _lookAtObjectPosition; }
    void SetLookAtObjectPosition(const vec3& position) { _lookAtObjectPosition = position; }
    bool OverrideLookAtObjectRotation() const { return _overrideLookAtObjectRotation; }
    void SetOverrideLookAtObjectRotation(bool value) { _overrideLookAtObjectRotation = value; }
    const vec3& LookAtObjectRotation() const { return _lookAtObjectRotation; }
    void SetLookAtObjectRotation(const vec3& degrees) { _lookAtObjectRotation = degrees; }

    // ---- state ----
    bool isBlending() const { return _started; }
    bool isRotating() const { return _startedRotation; }
    float rotationSpeed() const { return _rotationSpeed; }

protected:
    void OnUpdate() override;

private:
    // The camera's values blended from the recorded start towards the
    // targets by t; the X axis only when the orbit does not own it.
    void _ApplyBlend(FreeLookCamera& camera, Transform* lookAt, float t) const;
    void _ApplyTargets(FreeLookCamera& camera, Transform* lookAt) const;

    float _movingDuration = 0.75f;
    bool _overrideXAxisValue = true;
    float _xAxisValue = 0;
    bool _overrideYAxisValue = true;
    float _yAxisValue = 0.6f;
    bool _overrideTopRig = true;
    Orbit _topRig{12, 22};
    bool _overrideMiddleRig = true;
    Orbit _middleRig{6, 38};
    bool _overrideBottomRig = true;
    Orbit _bottomRig{1, 22};
    bool _overrideLookAtObjectPosition = true;
    vec3 _lookAtObjectPosition{0, 2, 0};
    bool _overrideLookAtObjectRotation = true;
    vec3 _lookAtObjectRotation{0, 0, 0};

    bool _started = false;
    bool _startedRotation = false;
    float _rotationSpeed = 30;
    float _elapsed = 0;
    float _originalXAxisValue = 0;
    float _originalYAxisValue = 0.5f;
    Orbit _originalTopRig;
    Orbit _originalMiddleRig;
    Orbit _originalBottomRig;
    vec3 _originalLookAtPosition{0.0f};
    vec3 _originalLookAtRotation{0.0f};
};

}  // namespace wb
