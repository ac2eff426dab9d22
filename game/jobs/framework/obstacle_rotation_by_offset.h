#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace wb {

// One key of a turning part: a constant rate for a while.
struct RotationKeyOffset {
    vec3 rotationAnglePerSecond{0.0f};
    float duration = 0;
    bool enableTriggerWhenCollision = true;

    void Fields(FieldVisitor& v) {
        v("rotationAnglePerSecond", rotationAnglePerSecond);
        v("duration", duration, FieldRange::Duration());
        v("enableTriggerWhenCollision", enableTriggerWhenCollision);
    }
};

// Turns its object at constant rates, key after key (screws, the bit, saw
// blades, the grinder's disc, the lathe's piece). A single key spins for
// ever. Stopping keeps the angles and the key state, so a start goes on
// where it stopped.
class ObstacleRotationByOffset final : public Component {
    WB_COMPONENT(ObstacleRotationByOffset)

    void Fields(FieldVisitor& v) override {
        v("_autoStart", _autoStart);
        v("_rotationFrameIsPingPongLoop", _rotationFrameIsPingPongLoop);
        v("_rotateOnce", _rotateOnce);
        v("_rotationFrameDelayTime", _rotationFrameDelayTime, FieldRange::Duration());
        v("_rotateInWorldSpace", _rotateInWorldSpace);
        v("_rotationFrame", _rotationFrame);
    }

    void StartRotation() { _started = true; }
    void StopRotation() { _started = false; }
    // Angles back to zero and the first key from its start.
    void ResetRotation();
    // The length of one cycle of keys (doubled when they run back and forth).
    float GetDurationForOneTime() const;

    bool IsRotating() const { return _started; }
    std::int32_t RotationTimes() const { return _rotationTimes; }
    std::int32_t CurrentIndex() const { return _rotationFrameCurrentIndex; }
    bool CurrentDirection() const { return _rotationFrameCurrentDirection; }
    const vec3& CurrentEulerAngle() const { return _rotationFrameCurrentEulerAngle; }
    std::vector<RotationKeyOffset>& RotationFrame() { return _rotationFrame; }
    void SetPingPongLoop(bool value) { _rotationFrameIsPingPongLoop = value; }
    void SetRotateOnce(bool value) { _rotateOnce = value; }
    void SetDelayTime(float seconds) { _rotationFrameDelayTime = seconds; }
    void SetRotateInWorldSpace(bool value) { _rotateInWorldSpace = value; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void _AdvanceKey();

    bool _autoStart = false;
    bool _rotationFrameIsPingPongLoop = true;
    bool _rotateOnce = false;
    float _rotationFrameDelayTime = 0;
    bool _rotateInWorldSpace = false;
    std::vector<RotationKeyOffset> _rotationFrame;
    vec3 _rotationFrameStartAngle{0.0f};
    vec3 _rotationFrameEndAngle{0.0f};
    std::int32_t _rotationFrameCurrentIndex = -1;
    bool _rotationFrameCurrentDirection = true;
    float _rotationFrameCurrentElapsed = 0;
    vec3 _rotationFrameCurrentEulerAngle{0.0f};
    float _timerElapsed = 0;
    bool _started = false;
    std::int32_t _rotationTimes = 0;
};

// Kept in templates for its place; it has no behaviour.
class ObstacleScale final : public Component {
    WB_COMPONENT(ObstacleScale)
};

}  // namespace wb
