#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/path/path_component.h"
#include "engine/render/line_renderer.h"
#include "game/jobs/framework/input_handler_move_by_direction.h"
#include "game/jobs/framework/pf_tool_base.h"

namespace wb {

class PfNeedlePoint;

// The needle: a tap on a needle point flies it there (and a little through),
// the thread following through every point reached; once the last point is
// reached the swipe of its direction handler pulls the thread tight onto the
// seam line and the needle to its final place.
//
// A needle without its direction handler, thread or eye point takes no
// input. Zero-length moves keep the present turn.
class PfToolNeedleSew final : public PfToolBase {
    WB_COMPONENT(PfToolNeedleSew)

    enum class NeedleTaskType : std::int32_t { Needling = 0, Sealing = 1 };

    void Fields(FieldVisitor& v) override;

    // Starts the flight to the point; returns its seconds.
    float MoveNeedleToNeedlePoint(const PfNeedlePoint& needlePoint, bool isFirst);
    // Ends the tapping: from now on the swipe pulls the thread onto the
    // path's closest points plus the offset.
    void SetFinishNeedlingTask(const PathComponent* sealingPath, const vec3& additionalSealingOffset);
    bool IsNeedleSealing() const { return _needleTaskType == NeedleTaskType::Sealing; }
    void SetSealingPercentage(float percentage);
    // The eye's world position, or the needle's own without an eye.
    vec3 GetNeedleEyePosition() const;

    vec3 DragMoveFrom() const {
        return _inputHandlerMoveByDirection ? _inputHandlerMoveByDirection->PosFrom() : vec3(0.0f);
    }
    vec3 DragMoveTo() const {
        return _inputHandlerMoveByDirection ? _inputHandlerMoveByDirection->PosTo() : vec3(0.0f);
    }
    InputHandlerMoveByDirection* DirectionHandler() const { return _inputHandlerMoveByDirection.get(); }
    LineRenderer* Thread() const { return _lineSawString.get(); }
    bool IsFlying() const { return _flagNeedlingMove; }
    float NeedleMoveDuration() const { return _needleMoveDuration; }
    const vec3& NeedleTargetPosition() const { return _needleTargetPosition; }

    std::function<void(PfNeedlePoint*)> OnNeedlePointClicked;
    std::function<void(float)> OnNeedleSealing;

protected:
    void _MyAwake() override;
    void _MyUpdate() override;

private:
    PfNeedlePoint* _FindTouchedDownNeedlePoint(vec2 mousePosition) const;
    void _OnMouseButtonDown();
    void _OnMouseButtonUp();
    void _OnNeedleDrag(float percentage);
    void _UpdateNeedling();
    void _UpdateSealing(float percentage);
    // Turns part way (k) towards looking at target; keeps the turn when the
    // target is where the needle is.
    void _TurnTowards(const vec3& target, float k);
    bool _ValidTouch(vec2& position) const;

    Ref<LineRenderer> _lineSawString;
    Ref<Transform> _needleEyePosition;
    float _needleMoveSpeed = 0.3f;
    AnimationCurve _curveNeedleSpeed = AnimationCurve::Linear(0, 0, 1, 1);
    AnimationCurve _curveNeedleAdditionalOffsetX = AnimationCurve::Constant(0, 1, 0);
    AnimationCurve _curveNeedleAdditionalOffsetY = AnimationCurve::Constant(0, 1, 0);
    AnimationCurve _curveNeedleAdditionalOffsetZ = AnimationCurve::Constant(0, 1, 0);
    Ref<Transform> _needleSealingFinalPosition;
    float _compensateMagnitude = 0.25f;
    Ref<InputHandlerMoveByDirection> _inputHandlerMoveByDirection;
    std::vector<vec3> _linePointOriginal;
    std::vector<vec3> _linePointSealing;
    NeedleTaskType _needleTaskType = NeedleTaskType::Needling;
    vec3 _nextNeedlePoint{0.0f};
    Ref<PfNeedlePoint> _touchedDownNeedlePoint;
    bool _flagNeedlingMove = false;
    quat _needleTargetRotation{1, 0, 0, 0};
    vec3 _needleStartPosition{0.0f};
    vec3 _needleTargetPosition{0.0f};
    float _needleMoveDuration = 0.01f;
    float _needleMoveElapsed = 0;
    float _dampenRot = 5;
    vec3 _sealingStartNeedlePosition{0.0f};
    vec3 _sealingEndNeedlePosition{0.0f};
};

}  // namespace wb
