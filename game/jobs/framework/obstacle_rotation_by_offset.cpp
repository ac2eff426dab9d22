/*
 * Turns an object by adding rate times frame time to angles it keeps itself. Each update waits out
 * the delay, sets up the first key if needed, adds the turn, and writes the wrapped angles in
 * world or local space. The key index, direction and elapsed time carry over between updates, and
 * a finished cycle raises the count that ends a run set to rotate once.
 */
#include "game/jobs/framework/obstacle_rotation_by_offset.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace wb {
namespace {

// Brings an angle into the range from 0 up to but not including 360: 370 becomes 10 and -30
// becomes 330.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    // fmod of a tiny negative value can round up to 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

void ObstacleRotationByOffset::OnStart() {
    if (_autoStart) _started = true;
}

void ObstacleRotationByOffset::ResetRotation() {
    _rotationFrameStartAngle = vec3(0.0f);
    _rotationFrameEndAngle = vec3(0.0f);
    _rotationFrameCurrentEulerAngle = vec3(0.0f);
    // Index 0 rather than -1 keeps the next update from reading the object's own angles, so it
    // turns on from zero. The delay timer is not reset, so a delay already waited out is not
    // repeated.
    _rotationFrameCurrentIndex = 0;
    _rotationFrameCurrentDirection = true;
    _rotationFrameCurrentElapsed = 0;
}

float ObstacleRotationByOffset::GetDurationForOneTime() const {
    float total = 0;
    // Keys of 2 and 3 seconds give 5, or 10 back and forth. The start delay is not included.
    for (const RotationKeyOffset& key : _rotationFrame) total += key.duration;
    return _rotationFrameIsPingPongLoop ? total * 2.0f : total;
}

void ObstacleRotationByOffset::OnUpdate() {
    if (!_started) return;
    // Tested at the start of an update, so the frame that completes the cycle still applies its
    // full turn.
    if (_rotateOnce && _rotationTimes >= 1) {
        _started = false;
        return;
    }
    const float dt = world().time().deltaTime;
    _timerElapsed += dt;
    if (_rotationFrame.empty() || _timerElapsed < _rotationFrameDelayTime) return;

    Transform& t = transform();
    const auto keyCount = static_cast<std::int32_t>(_rotationFrame.size());
    if (_rotationFrameCurrentIndex < 0 || _rotationFrameCurrentIndex >= keyCount) {
        const bool firstFrame = _rotationFrameCurrentIndex < 0;
        _rotationFrameCurrentIndex = 0;
        // Only the very first run takes the angles from the object. An index past the end, after
        // keys were removed, goes back to key 0 and keeps the angle reached.
        if (firstFrame) {
            _rotationFrameCurrentDirection = true;
            _rotationFrameStartAngle = t.localEulerAngles();
            const RotationKeyOffset& first = _rotationFrame.front();
            _rotationFrameEndAngle = _rotationFrameStartAngle + first.rotationAnglePerSecond * first.duration;
            _rotationFrameCurrentElapsed = 0;
            _rotationFrameCurrentEulerAngle = _rotationFrameStartAngle;
        }
    }

    _rotationFrameCurrentElapsed += dt;
    const RotationKeyOffset& current = _rotationFrame[static_cast<std::size_t>(_rotationFrameCurrentIndex)];
    vec3 turn;
    if (_rotationFrameCurrentElapsed >= current.duration) {
        // The frame crosses into the next key: each key turns for its share.
        const float overflow = _rotationFrameCurrentElapsed - current.duration;
        // At 0.75 of a 1 second key, a frame of 0.5 overflows by 0.25. Rates of 90 and then 30
        // give 22.5 + 7.5 = 30 degrees.
        turn = current.rotationAnglePerSecond * (dt - overflow);
        _rotationFrameCurrentElapsed = overflow;
        _AdvanceKey();
        turn += _rotationFrame[static_cast<std::size_t>(_rotationFrameCurrentIndex)].rotationAnglePerSecond *
                overflow;
    } else {
        turn = current.rotationAnglePerSecond * dt;
    }

    vec3& angles = _rotationFrameCurrentEulerAngle;
    // The sum is kept here instead of being read back from the transform, since Euler angles taken
    // from a rotation can come back in another equivalent form.
    angles =
        vec3(WrapDegrees(angles.x + turn.x), WrapDegrees(angles.y + turn.y), WrapDegrees(angles.z + turn.z));
    if (_rotateInWorldSpace)
        t.SetEulerAngles(angles);
    else
        t.SetLocalEulerAngles(angles);
}

void ObstacleRotationByOffset::_AdvanceKey() {
    const auto last = static_cast<std::int32_t>(_rotationFrame.size()) - 1;
    std::int32_t& index = _rotationFrameCurrentIndex;
    if (!_rotationFrameIsPingPongLoop) {
        if (index < last) {
            ++index;
        } else {
            index = 0;
            ++_rotationTimes;
        }
        return;
    }
    // Back and forth: the end keys run twice in a row, and the rates keep their sign.
    if (_rotationFrameCurrentDirection) {
        if (index < last)
            ++index;
        else
            _rotationFrameCurrentDirection = false;
    } else if (index > 0) {
        --index;
    } else {
        // The cycle counts only when the way back has finished key 0. Two keys run 0, 1, 1, 0 for
        // one count, which matches the doubled length in GetDurationForOneTime.
        _rotationFrameCurrentDirection = true;
        ++_rotationTimes;
    }
}

}  // namespace wb
