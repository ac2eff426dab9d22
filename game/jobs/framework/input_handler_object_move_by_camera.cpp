/*
 * Moves an object over a rectangle laid out in front of the camera, tilts it by its place there,
 * and can let it glide back to the centre after the release. PrepareInputHandler builds the
 * rectangle's centre, axes and limits from the camera, and until it has succeeded once, drags,
 * releases and glides do nothing. Finger moves go through _MoveTo, which places the object, tilts
 * it and then tells the companion. The flag _touchedForToolGoBack ties the phases together: a
 * press sets it, a release clears it to start the glide, and the end of the glide sets it again.
 */
#include "game/jobs/framework/input_handler_object_move_by_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "game/frame/my_helper.h"

namespace wb {
namespace {

// The longest glide back to the centre.
constexpr float kMaxGoBackSeconds = 1.5f;

// Returns the fallback for a vector that is NaN, infinite or too short to normalise, so the
// movement axes keep a usable direction.
vec3 UnitOrFallback(const vec3& v, const vec3& fallback) {
    const float length = glm::length(v);
    return std::isfinite(length) && length > 1e-6f ? v / length : fallback;
}

// The share across the rectangle through the curve, or straight without keys.
float TiltCurveShare(const AnimationCurve& curve, float share) {
    return curve.empty() ? share : curve.Evaluate(share);
}

}  // namespace

void InputHandlerObjectMoveByCamera::Fields(FieldVisitor& v) {
    InputHandlerBase::Fields(v);
    v("_moveObjectOnTouch", _moveObjectOnTouch);
    v("_objectOffsetFromCamera", _objectOffsetFromCamera);
    v("_objectMovingPathWidth", _objectMovingPathWidth);
    v("_objectMovingPathHeight", _objectMovingPathHeight);
    v("_useHorizontalRotation", _useHorizontalRotation);
    v("_toolHorizontalOffsetRotationBegin", _toolHorizontalOffsetRotationBegin);
    v("_toolHorizontalOffsetRotationEnd", _toolHorizontalOffsetRotationEnd);
    v("_curveHorizontalCurve", _curveHorizontalCurve);
    v("_useVerticalRotation", _useVerticalRotation);
    v("_toolVerticalOffsetRotationBegin", _toolVerticalOffsetRotationBegin);
    v("_toolVerticalOffsetRotationEnd", _toolVerticalOffsetRotationEnd);
    v("_curveVerticalCurve", _curveVerticalCurve);
    v("_horizontalCenter", _horizontalCenter);
    v("_verticalCenter", _verticalCenter);
    v("_mouseInputSensitiveness", _mouseInputSensitiveness);
    v("_transformByInputHandler", _transformByInputHandler);
    v("_inputCenter", _inputCenter);
    v("_inputSize", _inputSize);
    v("_goBackToCenterWithNoInput", _goBackToCenterWithNoInput);
    v("_speedToolGoback", _speedToolGoback);
    v("_toolGoBackDeferTime", _toolGoBackDeferTime);
    v("_durationToolGoback", _durationToolGoback);
}

void InputHandlerObjectMoveByCamera::_MyAwake() {
    // Taken before any tilt is applied. _Tilt adds to these angles rather than to the current
    // ones, so tilts do not pile up from frame to frame.
    _originalRotationAngle = transform().localEulerAngles();
    _curveToolBack.AddKey(0, 0);
    // The glide starts fast and ends softly: 0.9 of the way is done at half the time.
    _curveToolBack.AddKey(0.5f, 0.9f);
    _curveToolBack.AddKey(1, 1);
}

vec2 InputHandlerObjectMoveByCamera::_Pointer() const {
    const Pointer* pointer = world().GetService<Pointer>();
    return pointer ? pointer->position() : vec2(0.0f);
}

void InputHandlerObjectMoveByCamera::PrepareInputHandler() {
    InputHandlerBase::PrepareInputHandler();
    const Camera* camera = MyHelper::GetCamera(world());
    // Without a camera the earlier layout, if there was one, stays in use.
    if (!camera) return;
    const vec2 screen = MyHelper::ScreenSize(world());
    const vec2 s(_horizontalCenter * screen.x, _verticalCenter * screen.y);
    const float nearDepth = camera->nearClipPlane();
    const vec3 nearPoint = camera->ScreenToWorldPoint(vec3(s, nearDepth));
    const vec3 ray = camera->ScreenPointToRay(s).direction;
    // The offset is measured along the view ray from the near plane, not from the camera itself.
    _objectCenterPosition = nearPoint + _objectOffsetFromCamera * ray;
    // The axis is the world direction of a step to the right on the screen. The 100 pixels only
    // give the step a measurable length, which normalising then removes.
    _directionRight =
        UnitOrFallback(camera->ScreenToWorldPoint(vec3(s + vec2(100, 0), nearDepth)) - nearPoint,
                       camera->transform().right());
    _directionUp = UnitOrFallback(camera->ScreenToWorldPoint(vec3(s + vec2(0, 100), nearDepth)) - nearPoint,
                                  camera->transform().up());
    _minLeft = -_objectMovingPathWidth;
    _maxRight = _objectMovingPathWidth;
    _minDown = -_objectMovingPathHeight;
    _maxUp = _objectMovingPathHeight;

    const auto screenOf = [camera](const vec3& p) { return vec2(camera->WorldToScreenPoint(p)); };
    // The rectangle's full width as seen on screen, from one limit to the other, measured in
    // pixels at the centre's depth.
    const float width =
        glm::length(screenOf(_objectCenterPosition + _objectMovingPathWidth * _directionRight) -
                    screenOf(_objectCenterPosition - _objectMovingPathWidth * _directionRight));
    const float height =
        glm::length(screenOf(_objectCenterPosition + _objectMovingPathHeight * _directionUp) -
                    screenOf(_objectCenterPosition - _objectMovingPathHeight * _directionUp));
    // A box that spans 400 by 200 pixels with a factor of 0.5 gives an input size of 200 by 100; a
    // larger factor gives a larger input rectangle.
    _inputSize = vec2(width, height) * _mouseInputSensitiveness;
    _inputLeftBottom = _inputCenter - 0.5f * _inputSize;
    _inputRightTop = _inputCenter + 0.5f * _inputSize;

    transform().SetPosition(_objectCenterPosition);
    // Counts as touched, so no glide starts before the first release.
    _touchedForToolGoBack = true;
    _prepared = true;
    // Told last, when the object already stands at the centre.
    if (TransformTargetByInputHandlerBase* companion = _transformByInputHandler.get())
        companion->Prepare(_objectCenterPosition, _directionRight, _objectMovingPathWidth, _directionUp,
                           _objectMovingPathHeight);
}

void InputHandlerObjectMoveByCamera::_OnMouseButtonDown() {
    // Stored before the drag below can move the object. A press during a glide stops it, and the
    // drag goes on from wherever the glide had got to.
    _initialToolPosition = transform().position();
    _mouseTouchDownPosition = _Pointer();
    _touchedForToolGoBack = true;
    if (_moveObjectOnTouch) _OnMouseDrag();
}

void InputHandlerObjectMoveByCamera::_OnMouseDrag() {
    if (!_prepared) return;
    const vec2 pointer = _Pointer();
    if (_moveObjectOnTouch) {
        const Camera* camera = MyHelper::GetCamera(world());
        if (!camera) return;
        // Using the centre's depth keeps the object at one distance in front of the camera while
        // it sits under the finger. The movement limits are not applied in this mode.
        const float depth = camera->WorldToScreenPoint(_objectCenterPosition).z;
        _MoveTo(camera->ScreenToWorldPoint(vec3(pointer, depth)), pointer);
        return;
    }
    const vec2 moved = pointer - _mouseTouchDownPosition;
    const vec2 size = InputSize();
    if (!(size.x > 0) || !(size.y > 0)) return;
    // The start is split into its parts along the two axes, so each can be moved and clamped on
    // its own. With a half width of 0.25, a start at 0.2 and a move worth 0.1, the right part
    // stops at 0.25.
    const vec3 start = _initialToolPosition - _objectCenterPosition;
    // Kept inside the rectangle.
    const float right = std::clamp(
        glm::dot(start, _directionRight) + moved.x / size.x * _objectMovingPathWidth, _minLeft, _maxRight);
    const float up = std::clamp(glm::dot(start, _directionUp) + moved.y / size.y * _objectMovingPathHeight,
                                _minDown, _maxUp);
    // What is left of the start offset beyond the two axes, such as a depth difference, is carried
    // over unchanged.
    const vec3 along = start - glm::dot(start, _directionRight) * _directionRight -
                       glm::dot(start, _directionUp) * _directionUp;
    _MoveTo(_objectCenterPosition + along + right * _directionRight + up * _directionUp, pointer);
}

void InputHandlerObjectMoveByCamera::_MoveTo(const vec3& position, vec2 pointer) {
    // A position that is not finite is dropped whole, so the object keeps its last good place and
    // the companion hears nothing.
    if (!IsFinite(position)) return;
    transform().SetPosition(position);
    _Tilt(position);
    if (TransformTargetByInputHandlerBase* companion = _transformByInputHandler.get())
        companion->InputMoved(pointer, position);
}

void InputHandlerObjectMoveByCamera::_Tilt(const vec3& position) {
    const vec3 offset = position - _objectCenterPosition;
    vec3 angles = _originalRotationAngle;
    // The width test also guards the division below. With a half width of 0.25, an offset of 0.125
    // gives a share of 0.5 + 0.5 x 0.5 = 0.75, and the centre gives 0.5.
    if (_useHorizontalRotation && _objectMovingPathWidth > 0) {
        const float share =
            std::clamp(0.5f + 0.5f * glm::dot(offset, _directionRight) / _objectMovingPathWidth, 0.0f, 1.0f);
        angles += glm::mix(_toolHorizontalOffsetRotationBegin, _toolHorizontalOffsetRotationEnd,
                           TiltCurveShare(_curveHorizontalCurve, share));
    }
    // Added to the horizontal tilt, so both can act at once.
    if (_useVerticalRotation && _objectMovingPathHeight > 0) {
        const float share =
            std::clamp(0.5f + 0.5f * glm::dot(offset, _directionUp) / _objectMovingPathHeight, 0.0f, 1.0f);
        angles += glm::mix(_toolVerticalOffsetRotationBegin, _toolVerticalOffsetRotationEnd,
                           TiltCurveShare(_curveVerticalCurve, share));
    }
    transform().SetLocalEulerAngles(angles);
}

void InputHandlerObjectMoveByCamera::_OnMouseButtonUp() {
    // A release counts once for each press; a further one would restart the glide from a new
    // point.
    if (!_touchedForToolGoBack || !_prepared) return;
    _touchedForToolGoBack = false;
    _elapsedForToolGoBack = 0;
    _posStartForToolBack = transform().position();
    const float distance = glm::length(_objectCenterPosition - _posStartForToolBack);
    // At speed 2 a distance of 0.6 takes 0.3 seconds, while a distance of 6 is held to 1.5 instead
    // of 3. A speed of zero or less also takes the longest time, which avoids the division.
    _durationToolGoback =
        _speedToolGoback > 0 ? std::min(distance / _speedToolGoback, kMaxGoBackSeconds) : kMaxGoBackSeconds;
}

void InputHandlerObjectMoveByCamera::_MyUpdate() {
    if (!_goBackToCenterWithNoInput || _touchedForToolGoBack || !_prepared) return;
    // The wait and the glide share one clock, so the wait is subtracted below. With a wait of 0.5
    // and a duration of 0.3 seconds, 0.65 gives t = 0.5.
    _elapsedForToolGoBack += world().time().deltaTime;
    if (_elapsedForToolGoBack < _toolGoBackDeferTime) return;
    const float t =
        _durationToolGoback > 0
            ? std::clamp((_elapsedForToolGoBack - _toolGoBackDeferTime) / _durationToolGoback, 0.0f, 1.0f)
            : 1.0f;
    // Mixed from the stored start rather than from the current position, so the course does not
    // depend on the frame rate.
    const vec3 position = glm::mix(_posStartForToolBack, _objectCenterPosition, _curveToolBack.Evaluate(t));
    // The glide does not pass through _MoveTo, so the companion is told of finger moves only.
    transform().SetPosition(position);
    _Tilt(position);
    // Ends the glide once the centre is reached; otherwise each later frame would set the position
    // again.
    if (t >= 1.0f) _touchedForToolGoBack = true;
}

}  // namespace wb
