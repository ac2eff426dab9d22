/*
 * Slides an object from where it stands to a destination, with optional turning. Both
 * StartTranslation overloads end in the one with a duration, which records the start, the end and
 * the total time. OnUpdate then derives the pose afresh from those and the elapsed time, so
 * rounding does not build up over frames.
 */
#include "game/ui/anim_translate.h"

#include <algorithm>

#include "engine/core/world.h"

namespace wb {

float AnimTranslate::StartTranslation(const vec3& destination, bool applyAngle, const vec3& angle) {
    const float distance = glm::distance(transform().position(), destination);
    // Covering 3 units at 2 per second takes 1.5 seconds. A speed of zero or less gives 0, so the
    // move is done at the next update that adds at least a millisecond.
    const float duration = _movePerSecond > 0 ? distance / _movePerSecond : 0.0f;
    return StartTranslation(destination, duration, applyAngle, angle);
}

float AnimTranslate::StartTranslation(const vec3& destination, float duration, bool applyAngle,
                                      const vec3& angle) {
    // Never a zero duration: progress divides by it.
    _totalTimeForMoving = std::max(duration, 0.001f);
    _timeElapsed = 0;
    _startPos = transform().position();
    _endPos = destination;
    _applyEulerAngle = applyAngle;
    if (applyAngle) {
        _startEulerAngle = transform().localEulerAngles();
        _endEulerAngle = angle;
    }
    _started = true;
    // This is the duration as asked for, which can be below the 0.001 kept for the division.
    return duration;
}

void AnimTranslate::OnUpdate() {
    if (!_started) return;
    _timeElapsed += world().time().deltaTime;
    // Progress may pass 1. The curves receive it unclamped, while the even course and the turn are
    // clamped.
    const float u = _timeElapsed / _totalTimeForMoving;
    // Without a speed curve the way is covered evenly.
    const float along = _speedVariation.empty() ? std::clamp(u, 0.0f, 1.0f) : _speedVariation.Evaluate(u);
    const vec3 offset(_positionXVariation.Evaluate(u), _positionYVariation.Evaluate(u),
                      _positionZVariation.Evaluate(u));
    transform().SetPosition(glm::mix(_startPos, _endPos, along) + offset);
    if (_applyEulerAngle)
        transform().SetLocalEulerAngles(
            glm::mix(_startEulerAngle, _endEulerAngle, std::clamp(u, 0.0f, 1.0f)));
    // Checked after the pose is written, so the last frame still puts the object at its end. With
    // translateOnce off, the position goes on being written until StopTranslation.
    if (translateOnce && u >= 1) _started = false;
}

}  // namespace wb
