/*
 * Moves objects along chains of straight local segments. Each update passes the component's
 * segments and settings to the shared SegmentRun, which keeps the progress and works out the
 * position; the component only writes it to its transform. One mover takes its segments as given,
 * the other builds them from offsets on creation.
 */
#include "game/jobs/framework/obstacle_move.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace wb {

void SegmentRun::Enter(const std::vector<MovingFrameKey>& frames, const vec3& offset, std::int32_t index,
                       bool forwards) {
    // The index must be in range; Step sees to that. The end points are stored here, so an edited
    // segment changes the path only when it is next entered, while its duration is read anew each
    // step.
    const MovingFrameKey& key = frames[static_cast<std::size_t>(index)];
    _currentFrameIndex = index;
    _currentDirection = forwards;
    _startPosition = offset + (forwards ? key.from : key.to);
    _endPosition = offset + (forwards ? key.to : key.from);
}

bool SegmentRun::Step(const std::vector<MovingFrameKey>& frames, const vec3& offset, bool pingPong,
                      float delay, float dt, vec3& localPosition) {
    _timerElapsed += dt;
    if (_timerElapsed < delay || frames.empty()) return false;
    const auto count = static_cast<std::int32_t>(frames.size());
    // The first moving frame, or segments taken away meanwhile.
    if (_currentFrameIndex < 0 || _currentFrameIndex >= count) {
        Enter(frames, offset, 0, true);
        _currentElapsed = 0;
    }
    _currentElapsed += dt;
    const float duration = frames[static_cast<std::size_t>(_currentFrameIndex)].duration;
    // The time left over carries into the next segment: 0.875 plus a frame of 0.25 on a segment of
    // 1 second leaves 0.125. Back and forth, two segments run 0, 1, 1, 0, then 0 again.
    if (_currentElapsed > duration) {
        _currentElapsed -= duration;
        const std::int32_t index = _currentFrameIndex;
        const std::int32_t last = count - 1;
        if (!pingPong)
            Enter(frames, offset, index < last ? index + 1 : 0, true);
        else if (_currentDirection)  // at the last segment it runs again backwards
            Enter(frames, offset, index < last ? index + 1 : index, index < last);
        else  // at the first segment it runs again forwards
            Enter(frames, offset, index > 0 ? index - 1 : 0, index == 0);
    }
    const float segment = frames[static_cast<std::size_t>(_currentFrameIndex)].duration;
    // After a long frame the time left over may exceed the new segment too, so the fraction is
    // held at 1 until the next step moves on.
    localPosition = segment > 0
                        ? glm::mix(_startPosition, _endPosition, std::min(_currentElapsed / segment, 1.0f))
                        : _endPosition;
    return true;
}

const MovingFrameKey* ObstacleMoveBetweenTwoPoint::GetFrame(std::int32_t index) const {
    return index >= 0 && index < GetFrameCount() ? &_frame[static_cast<std::size_t>(index)] : nullptr;
}

bool ObstacleMoveBetweenTwoPoint::RemoveFrameKey(std::int32_t index) {
    if (index < 0 || index >= GetFrameCount()) return false;
    _frame.erase(_frame.begin() + index);
    return true;
}

void ObstacleMoveBetweenTwoPoint::OnCreate() {
    if (!_frame.empty() && _startAtAwake) _run._started = true;
}

void ObstacleMoveBetweenTwoPoint::OnUpdate() {
    if (!_run._started) return;
    vec3 position;
    // Until the delay has passed Step leaves position unset, so nothing may be written then.
    if (_run.Step(_frame, _initialLocalPositionOffset, _isPingPongLoop, _delayTime, world().time().deltaTime,
                  position))
        transform().SetLocalPosition(position);
}

void ObstacleMoveByOffset::OnCreate() {
    _frame.clear();
    // Offsets (1,0,0) and (0,2,0) from (5,0,0) give segments to (6,0,0) and then (6,2,0). The
    // initial offset is not included here, as Step adds it.
    vec3 point = transform().localPosition();
    for (const MovingFrameKeyOffset& key : _frameOffset) {
        _frame.push_back(MovingFrameKey{point, point + key.offset, key.duration});
        point += key.offset;
    }
    if (!_frame.empty() && _beginAtAwake) _run._started = true;
}

void ObstacleMoveByOffset::OnUpdate() {
    if (!_run._started) return;
    vec3 position;
    if (_run.Step(_frame, _initialLocalPositionOffset, _isPingPongLoop, _delayTime, world().time().deltaTime,
                  position))
        transform().SetLocalPosition(position);
}

}  // namespace wb
