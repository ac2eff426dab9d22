/*
 * Brings the shared free-look camera and its look-at node to this view's values. BeginMoveCamera
 * either writes the targets at once or records the present values as the start of a blend and sets
 * _started. OnUpdate then adds up _elapsed and passes the fraction to _ApplyBlend until it reaches
 * 1. The orbit has its own flag and can run in the same updates as a blend.
 */
#include "game/flow/virtual_cam_free_look_handler.h"

#include <algorithm>

#include "engine/camera/free_look_camera.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/flow/controller_camera.h"

namespace wb {
namespace {

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Height and radius blend independently: {12, 22} to {6, 38} at t = 0.5 gives {9, 30}.
Orbit Lerp(const Orbit& a, const Orbit& b, float t) {
    return Orbit{Lerp(a.height, b.height, t), Lerp(a.radius, b.radius, t)};
}

}  // namespace

void VirtualCamFreeLookHandler::SetYAxisValue(float value) {
    // CopyFreeLookCamera stores its Y axis through here too, so a copied 1.2 becomes 1.
    _yAxisValue = std::clamp(value, 0.0f, 1.0f);
}

void VirtualCamFreeLookHandler::BeginMoveCamera(bool bMoveInstantly) {
    ControllerCamera* controller = ControllerCamera::Find(world());
    FreeLookCamera* camera = controller ? controller->VirtualCamera() : nullptr;
    Transform* lookAt = controller ? controller->LookAtObjectForVirtualCamera() : nullptr;

    if (bMoveInstantly || _movingDuration <= 0) {
        if (camera) _ApplyTargets(*camera, lookAt);
        return;
    }
    // Time and start values are taken afresh, so a move begun during a running blend continues
    // from where the camera is now instead of jumping back.
    _elapsed = 0;
    if (camera) {
        const FreeLookRig& rig = camera->rig();
        _originalXAxisValue = rig.xAxis;
        _originalYAxisValue = rig.yAxis;
        _originalTopRig = rig.top;
        _originalMiddleRig = rig.middle;
        _originalBottomRig = rig.bottom;
    }
    if (lookAt) {
        _originalLookAtPosition = lookAt->position();
        _originalLookAtRotation = lookAt->localEulerAngles();
    }
    _started = true;
}

void VirtualCamFreeLookHandler::CopyFreeLookCamera(const FreeLookCamera& camera) {
    const FreeLookRig& rig = camera.rig();
    _xAxisValue = rig.xAxis;
    SetYAxisValue(rig.yAxis);
    _topRig = rig.top;
    _middleRig = rig.middle;
    _bottomRig = rig.bottom;
}

void VirtualCamFreeLookHandler::CopyLookAtObject(const Transform& node) {
    _lookAtObjectPosition = node.position();
}

void VirtualCamFreeLookHandler::OnUpdate() {
    if (!_startedRotation && !_started) return;
    const float dt = world().time().deltaTime;
    ControllerCamera* controller = ControllerCamera::Find(world());
    FreeLookCamera* camera = controller ? controller->VirtualCamera() : nullptr;
    Transform* lookAt = controller ? controller->LookAtObjectForVirtualCamera() : nullptr;

    // The speed is in degrees per second: 30 over a 0.02 s frame turns the axis by 0.6 degrees.
    if (_startedRotation && camera) camera->rig().xAxis += _rotationSpeed * dt;
    if (_started) {
        _elapsed += dt;
        // With a duration of 0.75 s, 0.3 s elapsed gives t = 0.4. The clamp keeps a long last
        // frame from overshooting the targets, and a duration set to 0 during the blend gives t =
        // 1 and ends it.
        const float t = std::clamp(_movingDuration > 0 ? _elapsed / _movingDuration : 1.0f, 0.0f, 1.0f);
        if (camera) _ApplyBlend(*camera, lookAt, t);
        // Cleared only after the blend was applied with t = 1, so the last step lands on the
        // targets.
        if (t >= 1.0f) _started = false;
    }
}

void VirtualCamFreeLookHandler::_ApplyTargets(FreeLookCamera& camera, Transform* lookAt) const {
    FreeLookRig& rig = camera.rig();
    if (_overrideXAxisValue) rig.xAxis = _xAxisValue;
    if (_overrideYAxisValue) rig.yAxis = _yAxisValue;
    if (_overrideTopRig) rig.top = _topRig;
    if (_overrideMiddleRig) rig.middle = _middleRig;
    if (_overrideBottomRig) rig.bottom = _bottomRig;
    if (lookAt) {
        if (_overrideLookAtObjectPosition) lookAt->SetPosition(_lookAtObjectPosition);
        if (_overrideLookAtObjectRotation) lookAt->SetLocalEulerAngles(_lookAtObjectRotation);
    }
}

void VirtualCamFreeLookHandler::_ApplyBlend(FreeLookCamera& camera, Transform* lookAt, float t) const {
    FreeLookRig& rig = camera.rig();
    // OnUpdate has already added the orbit's step to xAxis in this frame; blending here as well
    // would overwrite it.
    if (_overrideXAxisValue && !_startedRotation) rig.xAxis = Lerp(_originalXAxisValue, _xAxisValue, t);
    if (_overrideYAxisValue) rig.yAxis = Lerp(_originalYAxisValue, _yAxisValue, t);
    if (_overrideTopRig) rig.top = Lerp(_originalTopRig, _topRig, t);
    if (_overrideMiddleRig) rig.middle = Lerp(_originalMiddleRig, _middleRig, t);
    if (_overrideBottomRig) rig.bottom = Lerp(_originalBottomRig, _bottomRig, t);
    if (lookAt) {
        // Component-wise on purpose: 350 to 10 degrees sweeps through 180.
        if (_overrideLookAtObjectPosition)
            lookAt->SetPosition(glm::mix(_originalLookAtPosition, _lookAtObjectPosition, t));
        if (_overrideLookAtObjectRotation)
            lookAt->SetLocalEulerAngles(glm::mix(_originalLookAtRotation, _lookAtObjectRotation, t));
    }
}

}  // namespace wb
