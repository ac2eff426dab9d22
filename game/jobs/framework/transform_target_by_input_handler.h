#pragma once

#include "engine/anim/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace wb {

// The companion of a camera-plane mover: told the moving rectangle when the
// mover is prepared and every new position of the moved object.
class TransformTargetByInputHandlerBase : public Component {
public:
    // The rectangle: its centre, unit right and up vectors and half extents.
    virtual void Prepare(const vec3& centre, const vec3& right, float width, const vec3& up, float height);
    virtual void InputMoved(vec2 pointer, const vec3& position) {}

protected:
    // The position's share across the rectangle, 0 at the left (bottom)
    // edge, 0.5 at the centre, 1 at the right (top), clamped.
    float _HorizontalShare(const vec3& position) const;
    float _VerticalShare(const vec3& position) const;

    vec3 _centre{0.0f};
    vec3 _right{1, 0, 0};
    float _width = 1;
    vec3 _up{0, 1, 0};
    float _height = 1;
};

// Tilts its own object (which needs a collider) as the mover's object moves
// across the rectangle: its local Euler angles go towards the remembered ones
// plus a blend of the horizontal and vertical offsets by their curves, easing
// in by half the time since the target last changed.
class TransformTargetByInputHandler final : public TransformTargetByInputHandlerBase {
    WB_COMPONENT(TransformTargetByInputHandler)

    void Fields(FieldVisitor& v) override {
        v("_horizontalOffsetMin", _horizontalOffsetMin);
        v("_horizontalOffsetMax", _horizontalOffsetMax);
        v("_curveHorizontal", _curveHorizontal);
        v("_verticalOffsetMin", _verticalOffsetMin);
        v("_verticalOffsetMax", _verticalOffsetMax);
        v("_curveVertical", _curveVertical);
    }

    void InputMoved(vec2 pointer, const vec3& position) override;

    const vec3& TargetEulerAngles() const { return _targetEulerAngles; }
    bool IsWired() const { return _wired; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    vec3 _horizontalOffsetMin{0.0f};
    vec3 _horizontalOffsetMax{0.0f};
    AnimationCurve _curveHorizontal;
    vec3 _verticalOffsetMin{0.0f};
    vec3 _verticalOffsetMax{0.0f};
    AnimationCurve _curveVertical;
    vec3 _originalEulerAngles{0.0f};
    vec3 _targetEulerAngles{0.0f};
    float _timeSinceTargetChanged = 0;
    bool _wired = false;
};

}  // namespace wb
