/*
 * Spins an object by computing its angles from the original ones and the total running time, not
 * by adding to the current ones.
 */
#include "game/ui/effect_rotate.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

namespace wb {

float WrapDegrees(float degrees) {
    // fmod keeps the sign, so -30 stays -30 and becomes 330 below.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    // A tiny negative value plus 360 can round to exactly 360, which must become 0.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

void EffectRotate::OnCreate() {
    _originalRotation = transform().localEulerAngles();
    _started = _autoStart;
}

void EffectRotate::OnUpdate() {
    if (!_started) return;
    _timeElapsed += world().time().deltaTime;
    const vec3 speed(_rotateXSpeed, _rotateYSpeed, _rotateZSpeed);
    if (speed == vec3(0)) return;
    vec3 angles = _originalRotation;
    // From 350 at 90 degrees per second, half a second gives 395, wrapped to 35. A new speed
    // applies to the whole elapsed time, so changing it midway makes the angle jump.
    for (int axis = 0; axis < 3; ++axis)
        if (speed[axis] != 0)
            angles[axis] = WrapDegrees(_originalRotation[axis] + speed[axis] * _timeElapsed);
    transform().SetLocalEulerAngles(angles);
}

// Leaves the clock and the running state alone: unless StopRotation was called, the next update
// turns the object again.
void EffectRotate::Reset() {
    transform().SetLocalEulerAngles(_originalRotation);
}

float EffectRotate::ResetToInitial() {
    constexpr float kDuration = 0.5f;
    if (auto* tweens = world().GetService<TweenSystem>())
        tweens->DoLocalRotate(transform(), _originalRotation, kDuration);
    else
        Reset();
    return kDuration;
}

}  // namespace wb
