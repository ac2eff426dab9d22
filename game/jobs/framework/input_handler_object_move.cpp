/*
 * Slides an object within a flat box by the finger's offset from its press point and turns it
 * according to where it ends up across the box. The corners of the box and of the input rectangle
 * are worked out once at awake, so later changes to the centre or range fields do not reach them.
 * Each drag frame starts again from the position stored at the press, so rounding does not build
 * up.
 */
#include "game/jobs/framework/input_handler_object_move.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "game/frame/my_helper.h"

namespace wb {

// Maps a horizontal and a vertical amount onto the chosen plane. On the YZ plane moving right
// lowers z: (0.2, 0.1) adds (0, 0.1, -0.2).
vec3 InputHandlerObjectMove::_OnPlane(const vec3& base, float horizontal, float vertical) const {
    switch (_movingPlane) {
        case MovingPlane::MoveXZPlane:
            return base + vec3(horizontal, 0, vertical);
        case MovingPlane::MoveYZPlane:
            return base + vec3(0, vertical, -horizontal);
        case MovingPlane::MoveXYPlane:
            break;
    }
    return base + vec3(horizontal, vertical, 0);
}

float InputHandlerObjectMove::_HorizontalShare(const vec3& p) const {
    const vec3 span = _toolRightTop - _toolLeftBottom;
    float along = 0, extent = 0;
    switch (_movingPlane) {
        case MovingPlane::MoveYZPlane:
            // Both values are signed, so their ratio still runs from 0 to 1 where the left edge
            // has the larger z: from 0.25 to -0.25, a z of 0.125 gives -0.125 / -0.5 = 0.25.
            along = p.z - _toolLeftBottom.z;
            extent = span.z;
            break;
        default:
            along = p.x - _toolLeftBottom.x;
            extent = span.x;
            break;
    }
    // A box without width gives the middle instead of dividing by zero.
    return extent != 0 ? std::clamp(along / extent, 0.0f, 1.0f) : 0.5f;
}

void InputHandlerObjectMove::_MyAwake() {
    _toolLeftBottom = _OnPlane(_toolCenter, -_toolMovingRangeWidth, -_toolMovingRangeHeight);
    _toolRightTop = _OnPlane(_toolCenter, _toolMovingRangeWidth, _toolMovingRangeHeight);
    _inputLeftBottom = _inputCenter - 0.5f * _inputSize;
    _inputRightTop = _inputCenter + 0.5f * _inputSize;
}

// The input rectangle is in the reference canvas, so the pointer is too.
vec2 InputHandlerObjectMove::_PointerInCanvas() const {
    const Pointer* pointer = world().GetService<Pointer>();
    const vec2 screen = MyHelper::ScreenSize(const_cast<World&>(world()));
    if (!pointer || !(screen.x > 0) || !(screen.y > 0)) return vec2(0.0f);
    return pointer->position() * vec2(Define::UGUIWidth / screen.x, Define::UGUIHeight / screen.y);
}

void InputHandlerObjectMove::_OnMouseButtonDown() {
    _initialToolPosition = transform().localPosition();
    _mouseTouchDownPosition = _PointerInCanvas();
}

void InputHandlerObjectMove::_OnMouseDrag() {
    const vec2 size = _inputRightTop - _inputLeftBottom;
    if (!(size.x > 0) || !(size.y > 0)) return;
    const vec2 moved = _PointerInCanvas() - _mouseTouchDownPosition;
    // The corners are not ordered on each axis (on the YZ plane the left one has the larger z),
    // and the clamp needs low below high. On the axis off the plane both are equal, which pins the
    // object to the centre's coordinate.
    const vec3 low = glm::min(_toolLeftBottom, _toolRightTop);
    const vec3 high = glm::max(_toolLeftBottom, _toolRightTop);
    // Crossing the whole input rectangle moves the object by one range width, half of the box,
    // which reaches that far to either side of the centre.
    const vec3 position = glm::clamp(_OnPlane(_initialToolPosition, moved.x / size.x * _toolMovingRangeWidth,
                                              moved.y / size.y * _toolMovingRangeHeight),
                                     low, high);
    Transform& t = transform();
    t.SetLocalPosition(position);
    float share = _HorizontalShare(position);
    if (_movingPlane == MovingPlane::MoveYZPlane) share = 1.0f - share;  // the horizontal runs along -z
    if (!_animCurveRotation.empty()) share = _animCurveRotation.Evaluate(share);
    // With the default angles and a share of 0.25 the y angle is 45 - 0.25 x 90 = 22.5 degrees.
    t.SetLocalEulerAngles(glm::mix(_toolRotationBegin, _toolRotationEnd, share));
}

}  // namespace wb
