#pragma once

#include "engine/anim/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace wb {

class PfToolBase;

// Turns a target object about its local y while the finger is held left or
// right of the screen's centre, faster the further out (up to
// _rotationMaxSpeed at _maxXRatio of the half width, through the speed
// curve), easing towards the turned rotation. Works only while the tool on
// its own object is usable.
class RotateObjectOnInputPosition final : public Component {
    WB_COMPONENT(RotateObjectOnInputPosition)

    void Fields(FieldVisitor& v) override {
        v("_enableRotatingTarget", _enableRotatingTarget);
        v("_targetObject", _targetObject);
        v("_rotationMaxSpeed", _rotationMaxSpeed);
        v("_curveRotationSpeedRatio", _curveRotationSpeedRatio);
        v("_maxXRatio", _maxXRatio);
        v("_dampenRotating", _dampenRotating);
    }

    RotateObjectOnInputPosition();

    float CurrentRotationSpeed() const { return _currentRotationSpeed; }
    const quat& TargetLocalRotation() const { return _targetLocalRotation; }
    bool IsWired() const { return static_cast<bool>(_tool); }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    bool _enableRotatingTarget = true;
    Ref<Transform> _targetObject;
    float _rotationMaxSpeed = 60;
    AnimationCurve _curveRotationSpeedRatio;
    float _maxXRatio = 0.4f;
    float _dampenRotating = 4;
    quat _originalLocalRotation = kIdentityQuat;
    quat _targetLocalRotation = kIdentityQuat;
    float _currentRotationSpeed = 0;
    float _xCenter = 540;
    float _xMaxDistance = 216;
    bool _touched = false;
    Ref<PfToolBase> _tool;
};

}  // namespace wb
