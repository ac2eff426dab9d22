/*
 * Moves a progress along a path at a rate set by how well the finger's offset from its press point
 * lines up with the path's direction on screen. Each drag frame projects the path at the current
 * progress, compares the two directions and adds a step scaled by the frame time. The listener
 * gets no value and reads the progress back through the getters, which all clamp their input.
 */
#include "game/jobs/framework/input_handler_move_by_path.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "game/frame/my_helper.h"

namespace wb {
namespace {

constexpr float kPathDeadZonePixels = 10.0f;
constexpr float kPathMinDirectionPixels = 1.0f;

float ClampPathTime(float t) {
    // An infinite or NaN time falls back to the start of the path, even positive infinity.
    return std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

vec3 InputHandlerMoveByPath::GetPointAtPath(float t) const {
    const PathComponent* path = _path.get();
    return path ? path->PointAt(ClampPathTime(t)) : vec3(0.0f);
}

vec3 InputHandlerMoveByPath::GetDirectionAtPath(float t) const {
    const PathComponent* path = _path.get();
    return path ? path->DirectionAt(ClampPathTime(t)) : vec3(0.0f);
}

vec3 InputHandlerMoveByPath::GetNormalAtPath(float t) const {
    const PathComponent* path = _path.get();
    return path ? path->NormalAt(ClampPathTime(t)) : vec3(0.0f);
}

void InputHandlerMoveByPath::PrepareInputHandler() {
    InputHandlerBase::PrepareInputHandler();
    _timeAtPath = 0;
}

void InputHandlerMoveByPath::_OnMouseButtonDown() {
    if (const Pointer* pointer = world().GetService<Pointer>())
        _previousPosInScreen = vec3(pointer->position(), 0);
}

void InputHandlerMoveByPath::_OnMouseDrag() {
    const Pointer* pointer = world().GetService<Pointer>();
    const PathComponent* path = _path.get();
    const Camera* camera = MyHelper::GetCamera(world());
    // Stopping at 1 means the listener is told of the end once, until PrepareInputHandler sets the
    // progress back to 0.
    if (!pointer || !path || !camera || _timeAtPath >= 1.0f) return;
    const vec2 moved = pointer->position() - vec2(_previousPosInScreen);
    const float distance = glm::length(moved);
    // Besides ignoring small tremors, this keeps the distance that divides the cosine below above
    // zero.
    if (distance <= kPathDeadZonePixels) return;
    const vec3 point = path->PointAt(_timeAtPath);
    // The path's screen direction is the projected difference between the current point and that
    // point moved by the path direction.
    const vec2 s = vec2(camera->WorldToScreenPoint(point + path->DirectionAt(_timeAtPath))) -
                   vec2(camera->WorldToScreenPoint(point));
    const float sLength = glm::length(s);
    if (!std::isfinite(sLength) || sLength < kPathMinDirectionPixels) return;
    const float cosine = glm::dot(moved, s) / (distance * sLength);
    if (!(cosine > 0)) return;  // 90 degrees or more off the path
    // With sensitivity 2, a cosine of 0.5 and a frame of 0.02 seconds the step is 0.02; a finger
    // held exactly along the path covers all of it in half a second.
    _timeAtPath = std::min(_timeAtPath + _dragSensitivity * cosine * world().time().deltaTime, 1.0f);
    if (auto listener = OnInputMoving) listener();
}

}  // namespace wb
