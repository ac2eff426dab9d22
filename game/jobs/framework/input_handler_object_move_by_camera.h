#pragma once

#include "engine/anim/animation_curve.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/frame/define.h"
#include "game/jobs/framework/input_handler_base.h"
#include "game/jobs/framework/transform_target_by_input_handler.h"

namespace wb {

class Camera;

// Moves its own object on a rectangle that faces the camera, a fixed
// distance along the ray through a point of the screen: by the finger's
// movement since the press scaled from the rectangle's size on screen, or
// straight under the finger. The object tilts with its place across the
// rectangle, and glides back to the centre a while after the finger lifts.
// A companion may follow its moves.
class InputHandlerObjectMoveByCamera final : public InputHandlerBase {
    WB_COMPONENT(InputHandlerObjectMoveByCamera)

    void Fields(FieldVisitor& v) override;

    void PrepareInputHandler() override;

    vec3 ToolCenterPosition() const { return _objectCenterPosition; }
    const vec3& DirectionRight() const { return _directionRight; }
    const vec3& DirectionUp() const { return _directionUp; }
    vec2 InputSize() const { return _inputRightTop - _inputLeftBottom; }
    bool IsPrepared() const { return _prepared; }

protected:
    void _MyAwake() override;
    void _MyUpdate() override;
    void _OnMouseButtonDown() override;
    void _OnMouseDrag() override;
    void _OnMouseButtonUp() override;

private:
    void _MoveTo(const vec3& position, vec2 pointer);
    void _Tilt(const vec3& position);
    vec2 _Pointer() const;

    bool _moveObjectOnTouch = false;
    float _objectOffsetFromCamera = 7;
    float _objectMovingPathWidth = 1;
    float _objectMovingPathHeight = 1;
    bool _useHorizontalRotation = true;
    vec3 _toolHorizontalOffsetRotationBegin{0.0f};
    vec3 _toolHorizontalOffsetRotationEnd{0.0f};
    AnimationCurve _curveHorizontalCurve;
    bool _useVerticalRotation = false;
    vec3 _toolVerticalOffsetRotationBegin{0.0f};
    vec3 _toolVerticalOffsetRotationEnd{0.0f};
    AnimationCurve _curveVerticalCurve;
    float _horizontalCenter = 0.5f;
    float _verticalCenter = 0.35f;
    float _mouseInputSensitiveness = 1.35f;
    Ref<TransformTargetByInputHandlerBase> _transformByInputHandler;
    vec2 _inputCenter{0.5f * Define::UGUIWidth, 0.5f * Define::UGUIHeight};
    vec2 _inputSize{700, 1420};
    bool _goBackToCenterWithNoInput = true;
    float _speedToolGoback = 1.2f;
    float _toolGoBackDeferTime = 0.8f;
    AnimationCurve _curveToolBack;
    float _durationToolGoback = 0.75f;

    vec3 _directionRight{1, 0, 0};
    vec3 _directionUp{0, 1, 0};
    vec3 _objectCenterPosition{0.0f};
    float _minLeft = 0, _maxRight = 0, _minDown = 0, _maxUp = 0;
    vec2 _inputLeftBottom{0.0f};
    vec2 _inputRightTop{0.0f};
    vec3 _initialToolPosition{0.0f};
    vec2 _mouseTouchDownPosition{0.0f};
    bool _touchedForToolGoBack = true;
    float _elapsedForToolGoBack = 0;
    vec3 _posStartForToolBack{0.0f};
    vec3 _originalRotationAngle{0.0f};
    bool _prepared = false;
};

}  // namespace wb
