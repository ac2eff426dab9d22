#pragma once

#include <array>
#include <cstdint>

#include "engine/anim/animation_curve.h"
#include "engine/core/math.h"
#include "game/frame/define.h"
#include "game/jobs/framework/input_handler_base.h"

namespace wb {

struct EnumEntry;

// The plane an object moved by InputHandlerObjectMove stays in.
enum class MovingPlane : std::int32_t { MoveXZPlane = 0, MoveXYPlane = 1, MoveYZPlane = 2 };

template <class Entry = EnumEntry>
constexpr auto EnumEntries(MovingPlane) {
    return std::array<Entry, 3>{{{"MoveXZPlane", 0}, {"MoveXYPlane", 1}, {"MoveYZPlane", 2}}};
}

// Moves its own object (local position) inside a box around _toolCenter in
// one plane by the finger's movement since the press, the input rectangle
// mapping onto the box's two ranges, and turns it between two angles by its
// place across the box.
class InputHandlerObjectMove final : public InputHandlerBase {
    WB_COMPONENT(InputHandlerObjectMove)

    void Fields(FieldVisitor& v) override {
        InputHandlerBase::Fields(v);
        v("_movingPlane", _movingPlane);
        v("_toolCenter", _toolCenter);
        v("_toolMovingRangeWidth", _toolMovingRangeWidth);
        v("_toolMovingRangeHeight", _toolMovingRangeHeight);
        v("_toolRotationBegin", _toolRotationBegin);
        v("_toolRotationEnd", _toolRotationEnd);
        v("_animCurveRotation", _animCurveRotation);
        v("_inputCenter", _inputCenter);
        v("_inputSize", _inputSize);
    }

    const vec3& ToolCenterPosition() const { return _toolCenter; }
    const vec3& ToolLeftBottom() const { return _toolLeftBottom; }
    const vec3& ToolRightTop() const { return _toolRightTop; }

protected:
    void _MyAwake() override;
    void _OnMouseButtonDown() override;
    void _OnMouseDrag() override;

private:
    // The local position for a share (h, v) of the box's extent in its plane.
    vec3 _OnPlane(const vec3& base, float horizontal, float vertical) const;
    // The horizontal coordinate's share across the box, 0 to 1.
    float _HorizontalShare(const vec3& localPosition) const;
    vec2 _PointerInCanvas() const;

    MovingPlane _movingPlane = MovingPlane::MoveXYPlane;
    vec3 _toolCenter{0.0f};
    float _toolMovingRangeWidth = 0.25f;
    float _toolMovingRangeHeight = 0.5f;
    vec3 _toolRotationBegin{0, 45, 0};
    vec3 _toolRotationEnd{0, -45, 0};
    AnimationCurve _animCurveRotation;
    vec2 _inputCenter{0.5f * Define::UGUIWidth, 0.5f * Define::UGUIHeight};
    vec2 _inputSize{0.8f * Define::UGUIWidth, 0.8f * Define::UGUIHeight};
    vec3 _initialToolPosition{0.0f};
    vec2 _mouseTouchDownPosition{0.0f};
    vec3 _toolLeftBottom{0.0f};
    vec3 _toolRightTop{0.0f};
    vec2 _inputLeftBottom{0.0f};
    vec2 _inputRightTop{0.0f};
};

}  // namespace wb
