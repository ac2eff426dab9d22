#pragma once

#include "engine/core/component.h"

namespace wb {

// Turns its object steadily about its local axes, from the angles it had when
// created. Axes with a speed of 0 keep their angle.
class EffectRotate final : public Component {
    WB_COMPONENT(EffectRotate)

    void Fields(FieldVisitor& v) override {
        v("_rotateXSpeed", _rotateXSpeed);
        v("_rotateYSpeed", _rotateYSpeed);
        v("_rotateZSpeed", _rotateZSpeed);
        v("_autoStart", _autoStart);
    }

    // Degrees per second.
    float rotationXSpeed() const { return _rotateXSpeed; }
    void SetRotationXSpeed(float speed) { _rotateXSpeed = speed; }
    float rotationYSpeed() const { return _rotateYSpeed; }
    void SetRotationYSpeed(float speed) { _rotateYSpeed = speed; }
    float rotationZSpeed() const { return _rotateZSpeed; }
    void SetRotationZSpeed(float speed) { _rotateZSpeed = speed; }

    void StartRotation() { _started = true; }
    // Keeps the elapsed time: a later start goes on from here.
    void StopRotation() { _started = false; }
    // The angles it was created with, at once.
    void Reset();
    // Turns back to them over half a second; returns that time.
    float ResetToInitial();

    bool started() const { return _started; }
    float timeElapsed() const { return _timeElapsed; }
    const vec3& originalRotation() const { return _originalRotation; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    float _rotateXSpeed = 0;
    float _rotateYSpeed = 0;
    float _rotateZSpeed = 0;
    bool _autoStart = false;
    bool _started = false;
    vec3 _originalRotation{0, 0, 0};
    float _timeElapsed = 0;
};

// Every angle as a number in [0, 360).
float WrapDegrees(float degrees);

}  // namespace wb
