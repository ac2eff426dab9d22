/*
 * Tilts an object according to where a moved object stands in a rectangle. Prepare stores the
 * rectangle, and must come first for the shares to fit it; InputMoved turns a position into two
 * shares, sends them through the curves and sets a target angle; OnUpdate eases the rotation
 * towards it.
 */
#include "game/jobs/framework/transform_target_by_input_handler.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"

namespace wb {
namespace {

float RectangleShare(const vec3& offset, const vec3& axis, float halfExtent) {
    if (!(halfExtent > 0)) return 0.5f;
    return std::clamp(0.5f + 0.5f * glm::dot(offset, axis) / halfExtent, 0.0f, 1.0f);
}

void FillEmptyTiltCurve(AnimationCurve& curve) {
    // A curve that already has keys is kept; an empty one becomes a ramp from 0 to 1.
    if (!curve.empty()) return;
    curve.AddKey(0, 0);
    curve.AddKey(1, 1);
}

}  // namespace

void TransformTargetByInputHandlerBase::Prepare(const vec3& centre, const vec3& right, float width,
                                                const vec3& up, float height) {
    _centre = centre;
    _right = right;
    _width = width;
    _up = up;
    _height = height;
}

float TransformTargetByInputHandlerBase::_HorizontalShare(const vec3& position) const {
    return RectangleShare(position - _centre, _right, _width);
}

float TransformTargetByInputHandlerBase::_VerticalShare(const vec3& position) const {
    return RectangleShare(position - _centre, _up, _height);
}

void TransformTargetByInputHandler::OnCreate() {
    if (!gameObject().GetComponent<Collider>()) return;
    FillEmptyTiltCurve(_curveHorizontal);
    FillEmptyTiltCurve(_curveVertical);
    _originalEulerAngles = transform().localEulerAngles();
    _targetEulerAngles = _originalEulerAngles;
    _wired = true;
}

void TransformTargetByInputHandler::InputMoved(vec2, const vec3& position) {
    if (!_wired) return;
    const float h = _curveHorizontal.Evaluate(_HorizontalShare(position));
    const float v = _curveVertical.Evaluate(_VerticalShare(position));
    // Offsets are added to the remembered angles, not the current ones, so repeated moves do not
    // pile up.
    _targetEulerAngles = _originalEulerAngles + glm::mix(_horizontalOffsetMin, _horizontalOffsetMax, h) +
                         glm::mix(_verticalOffsetMin, _verticalOffsetMax, v);
    _timeSinceTargetChanged = 0;
}

void TransformTargetByInputHandler::OnUpdate() {
    if (!_wired) return;
    _timeSinceTargetChanged += world().time().deltaTime;
    // Reaches 1 after two seconds without a new position, which lands the object exactly on the
    // target; each move starts the ease again from 0.
    const float k = std::min(0.5f * _timeSinceTargetChanged, 1.0f);
    Transform& t = transform();
    t.SetLocalRotation(glm::slerp(t.localRotation(), QuatFromEuler(_targetEulerAngles), k));
}

}  // namespace wb
