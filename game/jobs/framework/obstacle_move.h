#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace wb {

// One straight segment of a mover, in local positions.
struct MovingFrameKey {
    vec3 from{0.0f};
    vec3 to{0.0f};
    float duration = 1;

    void Fields(FieldVisitor& v) {
        v("from", from);
        v("to", to);
        v("duration", duration, FieldRange::Duration());
    }
};

// One segment given as an offset from where the previous one ended.
struct MovingFrameKeyOffset {
    vec3 offset{0.0f};
    float duration = 1;

    void Fields(FieldVisitor& v) {
        v("offset", offset);
        v("duration", duration, FieldRange::Duration());
    }
};

// The run-time state both movers share: which segment runs, which way, and
// for how long. Each step advances by the frame time and returns the local
// position, switching segment at most once a step.
struct SegmentRun {
    vec3 _startPosition{0.0f};
    vec3 _endPosition{0.0f};
    std::int32_t _currentFrameIndex = -1;
    float _currentElapsed = 0;
    bool _currentDirection = true;
    float _timerElapsed = 0;
    bool _started = false;

    // False while waiting for the delay or without segments (nothing to write).
    bool Step(const std::vector<MovingFrameKey>& frames, const vec3& offset, bool pingPong, float delay,
              float dt, vec3& localPosition);

private:
    void Enter(const std::vector<MovingFrameKey>& frames, const vec3& offset, std::int32_t index,
               bool forwards);
};

// Moves its object along a chain of straight segments, forwards and back or
// round again, after a delay. Stopping keeps the progress.
class ObstacleMoveBetweenTwoPoint final : public Component {
    WB_COMPONENT(ObstacleMoveBetweenTwoPoint)

    void Fields(FieldVisitor& v) override {
        v("_startAtAwake", _startAtAwake);
        v("_delayTime", _delayTime, FieldRange::Duration());
        v("_initialLocalPositionOffset", _initialLocalPositionOffset);
        v("_frame", _frame);
        v("_isPingPongLoop", _isPingPongLoop);
    }

    void StartMove() { _run._started = true; }
    void StopMove() { _run._started = false; }
    void PauseMove() { _run._started = false; }
    bool IsMoving() const { return _run._started; }

    void ClearFrames() { _frame.clear(); }
    void AddFrame(const MovingFrameKey& frame) { _frame.push_back(frame); }
    // nullptr when out of range.
    const MovingFrameKey* GetFrame(std::int32_t index) const;
    std::int32_t GetFrameCount() const { return static_cast<std::int32_t>(_frame.size()); }
    // False when out of range.
    bool RemoveFrameKey(std::int32_t index);

    const SegmentRun& run() const { return _run; }

protected:
    void OnCreate() override;
    void OnStart() override { _run._timerElapsed = 0; }
    void OnUpdate() override;

private:
    bool _startAtAwake = true;
    float _delayTime = 0;
    vec3 _initialLocalPositionOffset{0.0f};
    std::vector<MovingFrameKey> _frame;
    bool _isPingPongLoop = true;
    SegmentRun _run;
};

// The same mover with its segments given as a chain of offsets from the
// object's place when it is created.
class ObstacleMoveByOffset final : public Component {
    WB_COMPONENT(ObstacleMoveByOffset)

    void Fields(FieldVisitor& v) override {
        v("_beginAtAwake", _beginAtAwake);
        v("_delayTime", _delayTime, FieldRange::Duration());
        v("_initialLocalPositionOffset", _initialLocalPositionOffset);
        v("_frameOffset", _frameOffset);
        v("_isPingPongLoop", _isPingPongLoop);
    }

    void StartMove() { _run._started = true; }
    void StopMove() { _run._started = false; }
    bool IsMoving() const { return _run._started; }
    // The segments built on creation.
    const std::vector<MovingFrameKey>& Frames() const { return _frame; }
    const SegmentRun& run() const { return _run; }

protected:
    void OnCreate() override;
    void OnStart() override { _run._timerElapsed = 0; }
    void OnUpdate() override;

private:
    bool _beginAtAwake = true;
    float _delayTime = 0;
    vec3 _initialLocalPositionOffset{0.0f};
    std::vector<MovingFrameKeyOffset> _frameOffset;
    bool _isPingPongLoop = true;
    std::vector<MovingFrameKey> _frame;
    SegmentRun _run;
};

}  // namespace wb
