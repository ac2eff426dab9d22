#pragma once

#include <cstdint>

#include "engine/anim/animation_curve.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/jobs/framework/pf_tool_base.h"

namespace wb {

class InputHandlerMoveOnCollider;

// The hammer: it floats in front of the camera after the finger (through the
// move-on-surface handler) and swings while the finger is down. The swing
// runs on the time the finger has been down in all; a blow lands at D, 3D,
// 5D, ... of it (D the one-way swing time), so lifting the finger pauses the
// rhythm and the next press carries it on. A blow drives the nail found by a
// sphere cast from the camera through the hammer's screen point.
class PfToolHammer final : public PfToolBase {
    WB_COMPONENT(PfToolHammer)

    void Fields(FieldVisitor& v) override;

    // Puts the hammer at once under the screen centre at the handler's depth.
    Sequence MoveToInitialPosition() override;

    Transform* Pivot() const { return _pivot.get(); }
    const AnimationCurve& CurveSwingPattern() const { return _curveSwingPattern; }
    const vec3& StartEulerLocalAngle() const { return _startEulerLocalAngle; }
    const vec3& FinishEulerLocalAngle() const { return _finishEulerLocalAngle; }
    float HeadRadius() const { return _headRadius; }
    float DurationOneWaySwing() const { return _durationOneWaySwing; }
    const vec3& LocalOffset() const { return localOffset; }
    const vec3& SimulatedOffset() const { return simulatedOffset; }
    const vec3& SimulatedKeyOffset() const { return simulatedKeyOffset; }
    float SimulatedDampening() const { return simulatedDampening; }
    InputHandlerMoveOnCollider* InputHandlerOnCollider() const { return _inputHandlerOnCollider.get(); }

    // Seconds the finger has been down over all presses, and blows so far.
    float TimeElapsed() const { return _timeElapsed; }
    std::int32_t EventFiredCount() const { return _eventFiredCount; }
    bool IsHammerHitting() const { return _hammerHitting; }

    vec3 localOffset{0.0f};
    vec3 simulatedOffset{0.0f};
    vec3 simulatedKeyOffset{0.0f};
    float simulatedDampening = 5;

protected:
    void _MyAwake() override;
    void _MyUpdate() override;

private:
    bool _FireEventIfPossible();
    void _FireHammerHit();
    void _OnMouseButtonDown() { _hammerHitting = true; }
    void _OnMouseButtonUp() { _hammerHitting = false; }
    void _OnUpdatePosition(InputHandlerMoveOnCollider& inputHandler);

    Ref<Transform> _pivot;
    AnimationCurve _curveSwingPattern;
    vec3 _startEulerLocalAngle{-100, 0, 0};
    vec3 _finishEulerLocalAngle{-60, 0, 0};
    float _headRadius = 0.25f;
    float _durationOneWaySwing = 0.11f;
    Ref<InputHandlerMoveOnCollider> _inputHandlerOnCollider;
    float _timeElapsed = 0;
    std::int32_t _eventFiredCount = 0;
    bool _hammerHitting = false;
};

}  // namespace wb
